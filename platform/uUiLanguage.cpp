/*
 * Maps locale names and environment variables to one of the translated languages, and a user's
 * choice to the language shown and to the key the settings keep. BareLocaleName strips the
 * encoding and modifier so LanguageOfName can split the rest on '_'. LanguageOfEnvironment finds
 * the locale of messages, gives Untranslated for C or POSIX, and otherwise tries each entry of
 * LANGUAGE before that locale.
 */
#include "uUiLanguage.h"

#include <QStringList>

namespace {

// "zh_TW.UTF-8@variant" → "zh_TW"; "zh-Hant-TW" → "zh_Hant_TW".
QString BareLocaleName(const QString& name)
{
    // Keeps the text before the first '.', then before the first '@'; a name with neither stays
    // whole.
    QString bare = name.section('.', 0, 0).section('@', 0, 0);
    bare.replace('-', '_');
    return bare;
}

bool IsUntranslatedLocale(const QString& locale)
{
    const QString bare = BareLocaleName(locale);
    // Empty covers unset variables and values such as ".UTF-8".
    return bare.isEmpty() || bare == "C" || bare == "POSIX";
}

QString LocaleOfMessages(const QProcessEnvironment& environment)
{
    // The first variable that is set and not empty wins; a set but empty one is skipped.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = environment.value(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

} // namespace

std::optional<TUiLanguage> LanguageOfName(const QString& name)
{
    const QStringList parts = BareLocaleName(name).split('_', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    // Lower-cased, so "EN_us" reads as English.
    const QString language = parts.constFirst().toLower();
    if (language == "en")
        return TUiLanguage::English;
    if (language != "zh")
        return std::nullopt;
    // The first part that names a script or region decides: "zh_Hant_CN" gives Traditional
    // Chinese.
    for (const QString& part : parts.mid(1)) {
        const QString upper = part.toUpper();
        if (upper == "HANT" || upper == "TW" || upper == "HK" || upper == "MO")
            return TUiLanguage::TraditionalChinese;
        if (upper == "HANS" || upper == "CN" || upper == "SG")
            return TUiLanguage::SimplifiedChinese;
    }
    return TUiLanguage::SimplifiedChinese; // "zh" alone: the script most of its readers use
}

TUiLanguage LanguageOfEnvironment(const QProcessEnvironment& environment)
{
    const QString locale = LocaleOfMessages(environment);
    if (IsUntranslatedLocale(locale))
        return TUiLanguage::Untranslated;
    // Entries with no translation are skipped and the locale is tried last: "fr:zh_TW" gives
    // Traditional Chinese.
    QStringList wanted = environment.value("LANGUAGE").split(':', Qt::SkipEmptyParts);
    wanted.append(locale);
    for (const QString& name : wanted) {
        if (const auto language = LanguageOfName(name))
            return *language;
    }
    return TUiLanguage::English;
}

TUiLanguage ShownLanguage(TLanguageChoice choice, const QProcessEnvironment& environment)
{
    switch (choice) {
    case TLanguageChoice::Automatic:
        break;
    case TLanguageChoice::English:
        return TUiLanguage::English;
    case TLanguageChoice::TraditionalChinese:
        return TUiLanguage::TraditionalChinese;
    case TLanguageChoice::SimplifiedChinese:
        return TUiLanguage::SimplifiedChinese;
    }
    return LanguageOfEnvironment(environment);
}

QString LanguageChoiceKey(TLanguageChoice choice)
{
    if (choice == TLanguageChoice::Automatic)
        return "auto";
    // For any choice but Automatic, ShownLanguage ignores the environment, so an empty one does;
    // the key is the translation suffix.
    return TranslationSuffix(ShownLanguage(choice, {}));
}

TLanguageChoice LanguageChoiceOfKey(const QString& key)
{
    // Reverses LanguageChoiceKey by trying each fixed choice; the match is exact and
    // case-sensitive.
    for (const auto choice : {TLanguageChoice::English, TLanguageChoice::TraditionalChinese,
                              TLanguageChoice::SimplifiedChinese}) {
        if (key == LanguageChoiceKey(choice))
            return choice;
    }
    return TLanguageChoice::Automatic;
}

QString TranslationSuffix(TUiLanguage language)
{
    switch (language) {
    case TUiLanguage::Untranslated:
        break;
    case TUiLanguage::English:
        return "en";
    case TUiLanguage::TraditionalChinese:
        return "zh_TW";
    case TUiLanguage::SimplifiedChinese:
        return "zh_CN";
    }
    return {};
}
