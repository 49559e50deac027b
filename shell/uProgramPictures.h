#pragma once

#include "uPictureCache.h"
#include "uRecentlyUsed.h"

#include <QByteArray>
#include <QIcon>
#include <QString>

#include <utility>

class TQShortCut;
enum class TFileKind;

// The programs' pictures, shared by the list and the tray menu. Each stored picture is decoded
// (with the store's size check) when it is first drawn, and equal bytes give the same picture,
// decoded once. On a screen with more than one device pixel to a pixel, a program's picture is
// drawn sharp from its file (see TSharpPictureEngine). What the last three loads used is kept.
class TProgramPictures {
public:
    // The picture of the shortcut's program: its stored picture, the plain program window for
    // stored bytes that are no picture the store takes, or a blank one.
    QIcon Picture(const TQShortCut& shortCut);
    // The picture a list shows for a shortcut of that kind: its program's, or the kind's.
    QIcon ListPicture(const TQShortCut& shortCut, TFileKind kind);
    // A new load of the catalogue begins.
    void NextLoad()
    {
        m_stored.NextLoad();
        m_sharp.NextLoad();
    }

private:
    QIcon StoredPicture(const QByteArray& storedPicture);

    TPictureCache m_cache;
    TRecentlyUsed<QByteArray, QIcon> m_stored;
    TRecentlyUsed<std::pair<QString, QByteArray>, QIcon> m_sharp; // by file name and stored bytes
};
