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
