#pragma once

#include "uRecentlyUsed.h"

#include <QByteArray>
#include <QIcon>

class Tdm;

// The programs' pictures by their stored bytes, shared by the list and the tray menu. Each is
// decoded (with the store's size check) when it is first drawn, and equal bytes give the same
// picture, decoded once. What the last three loads used is kept.
class TProgramPictures {
public:
    explicit TProgramPictures(const Tdm& catalogue)
        : m_catalogue(catalogue)
    {
    }

    // The picture of the stored bytes; the plain program window for bytes that are no picture
    // the store takes, or a blank one.
    QIcon Picture(const QByteArray& storedPicture);
    // A new load of the catalogue begins.
    void NextLoad() { m_pictures.NextLoad(); }

private:
    const Tdm& m_catalogue;
    TRecentlyUsed<QByteArray, QIcon> m_pictures;
};
