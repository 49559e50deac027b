#pragma once

#include <QByteArray>
#include <QHash>
#include <QIcon>

// The programs' pictures by their stored bytes, shared by the list and the tray menu. Each is
// decoded (with the store's size check) when it is first drawn, and equal bytes give the same
// picture, decoded once. What the last two loads used is kept; the rest is let go.
class TProgramPictures {
public:
    // The picture of the stored bytes; no picture for bytes that are no picture the store takes.
    QIcon Picture(const QByteArray& storedPicture);
    // A new load of the catalogue begins.
    void NextLoad();

private:
    QHash<QByteArray, QIcon> m_pictures;     // this load's
    QHash<QByteArray, QIcon> m_lastPictures; // the load's before, for reuse
};
