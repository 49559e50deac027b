#include "uShownText.h"

QString ShownAsCaption(QString text)
{
    return text.replace('&', "&&");
}

QString ShownAsShortCaption(const QString& text, const QFontMetrics& metrics, int width)
{
    return ShownAsCaption(metrics.elidedText(text, Qt::ElideRight, width));
}

QString ShownAsWindowTitle(QString text)
{
    return text.replace("[*]", "[*][*]");
}

namespace {

// Characters drawn as nothing that change how the text around them reads, or hide in it: the
// direction marks, embeddings, overrides and isolates (U+200E/F, U+202A-U+202E, U+2066-U+2069),
// the zero-width space and joiners (U+200B-U+200D), the word joiner (U+2060) and the byte order
// mark (U+FEFF), among the other format characters.
bool IsUnseenFormat(char16_t c)
{
    return QChar::category(c) == QChar::Other_Format;
}

// Control characters, the line and paragraph separators included.
bool IsLineBreakOrControl(char16_t c)
{
    return QChar::category(c) == QChar::Other_Control || c == u'\u2028' || c == u'\u2029';
}

template <typename Shown> QString WithVisibleCodes(const QString& text, Shown shownAsCode)
{
    QString visible;
    visible.reserve(text.size());
    for (const QChar c : text) {
        if (shownAsCode(c.unicode()))
            visible += "\\u" + QString::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
        else
            visible += c;
    }
    return visible;
}

} // namespace

QString ShownAsQuotedName(const QString& text)
{
    return WithVisibleCodes(
        text, [](char16_t c) { return IsUnseenFormat(c) || IsLineBreakOrControl(c); });
}

QString ShownWithVisibleFormatCharacters(const QString& text)
{
    return WithVisibleCodes(text, IsUnseenFormat);
}
