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

// U+200E/F, U+202A-U+202E and U+2066-U+2069: the marks, embeddings, overrides and isolates.
bool IsDirectionControl(char16_t c)
{
    return c == u'\u200e' || c == u'\u200f' || (c >= u'\u202a' && c <= u'\u202e') ||
           (c >= u'\u2066' && c <= u'\u2069');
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
        text, [](char16_t c) { return IsDirectionControl(c) || IsLineBreakOrControl(c); });
}

QString ShownWithVisibleDirectionControls(const QString& text)
{
    return WithVisibleCodes(text, IsDirectionControl);
}
