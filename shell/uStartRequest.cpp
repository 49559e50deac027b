/*
 * Scans the arguments once. A trailing --find with no text after it is ignored, and the last
 * --find's text wins.
 */
#include "uStartRequest.h"

TStartRequest StartRequestOf(const QStringList& arguments)
{
    TStartRequest request;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == "--show") {
            request.Show = true;
        } else if (arguments[i] == "--find" && i + 1 < arguments.size()) {
            request.Show = true;
            request.FindText = arguments[++i];
        }
    }
    return request;
}
