#include "uTranslations.h"

#include "uPlatform.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<QTranslator>>& Installed()
{
    static std::vector<std::unique_ptr<QTranslator>> installed;
    return installed;
}

} // namespace

void InstallTranslations(TUiLanguage language)
{
    for (const auto& translator : Installed())
        QCoreApplication::removeTranslator(translator.get());
    Installed().clear();
    const QString suffix = TranslationSuffix(language);
    // Dates and numbers in Qt's dialogs follow the language shown, not only the desktop's.
    QLocale::setDefault(suffix.isEmpty() ? QLocale::system() : QLocale(suffix));
    if (suffix.isEmpty())
        return;
    // Qt has no translation of its own into English: it is written in it.
    for (const QString catalogue : {"velmo_", "qtbase_"}) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(":/i18n/" + catalogue + suffix) &&
            QCoreApplication::installTranslator(translator.get()))
            Installed().push_back(std::move(translator));
    }
}

TUiLanguage ChosenLanguage()
{
    return ShownLanguage(LanguageChoiceOfKey(Platform().Settings->ReadLanguage()),
                         QProcessEnvironment::systemEnvironment());
}
