/*
 * Turns a name into pinyin. Of first checks whether the name holds any Han character, then walks
 * it once. Each Han character adds its syllable from Syllable, which caches per character and
 * creates the ICU transliterator at first need. Runs of other letters and digits are gathered as
 * words, and each syllable or word records its start and first letter.
 */
#include "uPinyin.h"

#include <QChar>

#include <unicode/translit.h>
#include <unicode/unistr.h>

namespace {

bool IsChinese(char32_t character)
{
    return QChar::script(character) == QChar::Script_Han;
}

bool IsWordCharacter(char32_t character)
{
    return QChar::isLetterOrNumber(character);
}

// Calls visit with each character of the text, a surrogate pair as one; stops when it says so.
template <typename Visit> void ForEachCharacter(const QString& text, Visit&& visit)
{
    // An unpaired surrogate is passed on as its own code unit.
    for (qsizetype at = 0; at < text.size(); ++at) {
        char32_t character = text.at(at).unicode();
        if (text.at(at).isHighSurrogate() && at + 1 < text.size() &&
            text.at(at + 1).isLowSurrogate()) {
            character = QChar::surrogateToUcs4(text.at(at), text.at(at + 1));
            ++at;
        }
        if (!visit(character))
            return;
    }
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
        // A failed creation leaves the transliterator null, so the next character not yet kept
        // tries again. Meanwhile each such character gets an empty syllable.
        if (U_FAILURE(status))
            m_transliterator.reset();
    }
    QString syllable;
    if (m_transliterator) {
        icu::UnicodeString text(static_cast<UChar32>(character));
        m_transliterator->transliterate(text);
        for (int32_t i = 0; i < text.length(); ++i) {
            const QChar letter(text.charAt(i));
            // Keeps only ASCII letters and digits, dropping spaces, apostrophes and any mark the
            // transliteration leaves.
            if (letter.isLetterOrNumber() && letter.unicode() < 0x80)
                syllable += letter.toLower();
        }
    }
    // Empty results are kept too, so no character is transliterated twice.
    m_syllables.insert(character, syllable);
    return syllable;
}

TPinyin TPinyinMaker::Of(const QString& name)
{
    bool hasChinese = false;
    ForEachCharacter(name, [&hasChinese](char32_t character) {
        // Stops at the first Han character, where hasChinese is left true.
        hasChinese = IsChinese(character);
        return !hasChinese;
    });
    if (!hasChinese)
        return {};
    TPinyin pinyin;
    qsizetype wordStart = 0; // in pinyin.Whole, of the word being read
    // Closes the word or syllable begun at wordStart. Nothing is recorded when nothing was added,
    // as for a character whose syllable is empty.
    const auto endWord = [&pinyin, &wordStart] {
        if (wordStart == pinyin.Whole.size())
            return;
        pinyin.SyllableStarts.append(wordStart);
        pinyin.Initials += pinyin.Whole.at(wordStart);
        wordStart = pinyin.Whole.size();
    };
    // For "微信 Pro2": 微 gives "wei" (start 0, "w") and 信 gives "xin" (start 3, "x"). The space ends
    // nothing, and "pro2" is one word (start 6, "p"). So Whole is "weixinpro2" and Initials is
    // "wxp".
    ForEachCharacter(name, [&](char32_t character) {
        if (IsChinese(character)) {
            endWord();
            pinyin.Whole += Syllable(character);
            endWord();
        } else if (IsWordCharacter(character)) {
            pinyin.Whole += QString::fromUcs4(&character, 1).toCaseFolded();
        } else {
            endWord();
        }
        return true;
    });
    endWord();
    return pinyin;
}
