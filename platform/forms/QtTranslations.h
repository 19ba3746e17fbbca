#pragma once

namespace forms {

// Makes Qt's own texts (standard buttons, context menus, file and print
// dialogs) Russian like the rest of the interface, from the system's Qt
// translations. Call it once the application object exists and before any
// window is built: widgets take their texts when they are made. A second call
// does nothing. Returns false, leaving Qt's English, when the translations
// are not installed.
bool LoadQtTranslations();

}  // namespace forms
