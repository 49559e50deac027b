#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <optional>

// The languages VELMO's texts come in. Untranslated shows the texts as the program is written,
// with no translation loaded: what a session without a language (C, POSIX) sees.
enum class TUiLanguage { Untranslated, English, TraditionalChinese, SimplifiedChinese };

// What the user chose in the options: a language, or Automatic (the desktop's locale decides).
enum class TLanguageChoice { Automatic, English, TraditionalChinese, SimplifiedChinese };

// The language a locale or language name asks for ("zh_TW.UTF-8", "zh-Hant", "en_GB", "zh"),
// or nothing when VELMO has no translation for it.
std::optional<TUiLanguage> LanguageOfName(const QString& name);

// The desktop's language, decided as gettext decides it: the locale of messages (LC_ALL, then
// LC_MESSAGES, then LANG) when it is C, POSIX or unset gives the untranslated texts; otherwise
// the first language of LANGUAGE, then of that locale, that VELMO has, else English.
TUiLanguage LanguageOfEnvironment(const QProcessEnvironment& environment);

// The language shown for a choice.
TUiLanguage ShownLanguage(TLanguageChoice choice, const QProcessEnvironment& environment);

// The choice as the machine settings keep it ("auto", "en", "zh_TW", "zh_CN"), and back; an
// unknown or empty value reads as Automatic.
QString LanguageChoiceKey(TLanguageChoice choice);
TLanguageChoice LanguageChoiceOfKey(const QString& key);

// The suffix of a language's translation files ("en", "zh_TW", "zh_CN"); empty for Untranslated.
QString TranslationSuffix(TUiLanguage language);
