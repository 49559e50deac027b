#pragma once

#include <QImage>
#include <QString>
#include <optional>

enum class TFileKind;

// One shortcut: a row of t_sc.
class TQShortCut {
public:
    QString GroupName;
    QString SCText;
    QString FileName;   // as stored: may begin with %removedrive%; the shortcut's key
    QString Parameters; // as stored
    QImage Icon;        // the program's picture; null when it has none
    // The picture's bytes as stored, for a record read without decoding its picture.
    QByteArray StoredPicture;
    // The catalogue row the record was read from: it names that row even when the stored
    // FileName is NULL or not text. None for a record the program made itself.
    std::optional<qint64> StoredRow;

    // For a FileName ending in ".exe" (any letter case), an AppImage, an ELF program or a "#!"
    // script, the program's own icon, or a blank picture of the standard size when it has none;
    // otherwise nothing changes.
    void LoadIcon();
    bool TargetExists() const; // a file (not a folder) is at the expanded FileName
    // Whether a file of the given kind shows a program's picture rather than a file-kind
    // picture: an .exe, or any file that LoadIcon gave a picture (an AppImage, a native
    // program).
    bool ShowsProgramPicture(TFileKind kind) const;
    bool IsEmpty() const { return FileName.isEmpty(); }
};

// The picture LoadIcon gives for a shortcut to `fileName` (as stored), read from the program
// at `side` pixels: a blank one for a program without a picture; nothing for a file of a kind
// that has no picture of its own.
std::optional<QImage> ProgramIconOf(const QString& fileName, int side);

// One category: a row of t_scg. Its position is the order of the list it comes in.
class TQShortCutGroup {
public:
    TQShortCutGroup(QString groupName = {}, int imageIndex = 0,
                    std::optional<qint64> storedRow = std::nullopt)
        : GroupName(std::move(groupName))
        , ImageIndex(imageIndex)
        , StoredRow(storedRow)
    {
    }

    QString GroupName;
    int ImageIndex = 0;
    std::optional<qint64> StoredRow; // as for a shortcut: the row the record was read from
};
