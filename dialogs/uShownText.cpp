#include "uShownText.h"

QString ShownAsCaption(QString text)
{
    return text.replace('&', "&&");
}

QString ShownAsWindowTitle(QString text)
{
    return text.replace("[*]", "[*][*]");
}
