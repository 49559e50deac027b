#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of a start: `velmo --show` brings the window forward with the find
// box focused, `velmo --find TEXT` also types the text in it. A start without them shows the
// window as the settings say, and a second copy then ends without a word.
struct TStartRequest {
    bool Show = false;
    QString FindText;

    bool operator==(const TStartRequest&) const = default;
};

// From the arguments after the program's name; anything else on the line is left alone.
TStartRequest StartRequestOf(const QStringList& arguments);
