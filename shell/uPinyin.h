#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class Transliterator;
U_NAMESPACE_END

// A name's pinyin, without tones, folded to one letter case: its Chinese characters each as a
// syllable, the words of other letters and digits between them as they are.
struct TPinyin {
    QString Whole;                   // the syllables and words joined ("weixin")
    QList<qsizetype> SyllableStarts; // where each begins in Whole
    QString Initials;                // the first letter of each ("wx")

    bool IsEmpty() const { return Whole.isEmpty(); }
};

// Makes the pinyin of names with ICU's Han-Latin and Latin-ASCII transliterators. Each Chinese
// character is transliterated once, the first time a name holds it.
class TPinyinMaker {
public:
    TPinyinMaker();
    ~TPinyinMaker();
    TPinyinMaker(const TPinyinMaker&) = delete;
    TPinyinMaker& operator=(const TPinyinMaker&) = delete;

    // Empty for a name without Chinese characters.
    TPinyin Of(const QString& name);

private:
    QString Syllable(char32_t character);

    std::unique_ptr<icu::Transliterator> m_transliterator; // made at the first Chinese name
    QHash<char32_t, QString> m_syllables;
};
