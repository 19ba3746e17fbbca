#pragma once

#include <QLoggingCategory>

// The program's log: one category per part that can fail on the user. All are
// quiet by default, so that a normal run writes nothing to the terminal;
// QT_LOGGING_RULES switches them on, e.g. QT_LOGGING_RULES="moravel.*=true".
Q_DECLARE_LOGGING_CATEGORY(moravelEngine)  // moravel.engine: the office, its profile, its own output
Q_DECLARE_LOGGING_CATEGORY(moravelView)    // moravel.view: drawing the pages
Q_DECLARE_LOGGING_CATEGORY(moravelPrint)   // moravel.print: page lists, PDF jobs, the print system
Q_DECLARE_LOGGING_CATEGORY(moravelOle)     // moravel.ole: the container, documents, automation calls
