#include "platform/log/Log.h"

// Warnings are below the default level too: a failure is shown to the user,
// and the log is for whoever asks for it.
Q_LOGGING_CATEGORY(moravelEngine, "moravel.engine", QtCriticalMsg)
Q_LOGGING_CATEGORY(moravelView, "moravel.view", QtCriticalMsg)
Q_LOGGING_CATEGORY(moravelPrint, "moravel.print", QtCriticalMsg)
Q_LOGGING_CATEGORY(moravelOle, "moravel.ole", QtCriticalMsg)
