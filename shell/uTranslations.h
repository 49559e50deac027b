#pragma once

#include "uUiLanguage.h"

// Puts VELMO's texts and Qt's own (dialogs, standard buttons) in the language given, in place
// of any installed before; Untranslated takes them all away. Needs the application object.
void InstallTranslations(TUiLanguage language);

// The language the user chose in the options, or the desktop's when the choice is Automatic.
TUiLanguage ChosenLanguage();
