#include "uPinyin.h"

#include <QChar>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <algorithm>

namespace {

bool IsChinese(char32_t character)
{
    return QChar::script(character) == QChar::Script_Han;
}

bool IsWordCharacter(char32_t character)
{
    return QChar::isLetterOrNumber(character);
}

} // namespace

TPinyinMaker::TPinyinMaker() = default;
TPinyinMaker::~TPinyinMaker() = default;

QString TPinyinMaker::Syllable(char32_t character)
{
    if (const auto kept = m_syllables.constFind(character); kept != m_syllables.constEnd())
        return *kept;
    if (!m_transliterator) {
        UErrorCode status = U_ZERO_ERROR;
        m_transliterator.reset(
            icu::Transliterator::createInstance("Han-Latin; Latin-ASCII", UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            m_transliterator.reset();
    }
    QString syllable;
    if (m_transliterator) {
        icu::UnicodeString text(static_cast<UChar32>(character));
        m_transliterator->transliterate(text);
        for (int32_t i = 0; i < text.length(); ++i) {
            const QChar letter(text.charAt(i));
            if (letter.isLetterOrNumber() && letter.unicode() < 0x80)
                syllable += letter.toLower();
        }
    }
    m_syllables.insert(character, syllable);
    return syllable;
}

TPinyin TPinyinMaker::Of(const QString& name)
{
    const QList<uint> characters = name.toUcs4();
    if (std::none_of(characters.begin(), characters.end(), IsChinese))
        return {};
    TPinyin pinyin;
    const auto startWord = [&pinyin](const QString& word) {
        if (word.isEmpty())
            return;
        pinyin.SyllableStarts.append(pinyin.Whole.size());
        pinyin.Initials += word.front();
        pinyin.Whole += word;
    };
    QString word;
    for (const char32_t character : characters) {
        if (IsChinese(character)) {
            startWord(word);
            word.clear();
            startWord(Syllable(character));
        } else if (IsWordCharacter(character)) {
            word += QString::fromUcs4(&character, 1).toCaseFolded();
        } else {
            startWord(word);
            word.clear();
        }
    }
    startWord(word);
    return pinyin;
}
