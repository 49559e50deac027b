#pragma once

#include <QCoreApplication>
#include <QString>

// What each category picture shows, in the user's words: the name a screen reader speaks for
// the picture in the category dialog's chooser.
class TCategoryPictureNames {
    Q_DECLARE_TR_FUNCTIONS(TCategoryPictureNames)

public:
    // The name of picture `index` of the category pictures; empty past the last one.
    static QString Name(int index);
};
