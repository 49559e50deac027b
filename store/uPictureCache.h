#pragma once

#include <QImage>
#include <QString>

#include <optional>

class QFileInfo;

// Programs' pictures read at a size the catalogue does not store, kept on this machine (never
// on the stick) so that a program is read once for each size a screen needs. An entry is named
// after the program's path, its length and modification time and the side asked: a program
// that changed is read again. An entry that cannot be read as a picture of the side asked is
// as none. The folder keeps at most maxEntries pictures, the oldest let go first.
class TPictureCache {
public:
    static constexpr int MaxEntries = 2000;
    static constexpr qint64 MaxEntryBytes = 1024 * 1024;

    // $XDG_CACHE_HOME/velmo/pictures, or the like in the user's cache folder.
    static QString DefaultFolder();

    explicit TPictureCache(QString folder = DefaultFolder(), int maxEntries = MaxEntries);

    // The kept picture of the program at `side` pixels.
    std::optional<QImage> Find(const QFileInfo& program, int side) const;
    // Keeps the program's picture at its side; a failure to write is no error (it is read again).
    void Keep(const QFileInfo& program, const QImage& picture) const;

private:
    QString EntryPath(const QFileInfo& program, int side) const;
    void LetOldestGo() const;

    QString m_folder;
    int m_maxEntries;
};
