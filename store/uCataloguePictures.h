#pragma once

#include "uFileKind.h"
#include "uImageList.h"
#include "uShortCut.h"

#include <QImage>
#include <QPixmap>

// The pictures the windows show for the catalogue's records: the category pictures by their
// stored index, and the file-kind pictures of shortcuts that show no program picture. Read once
// from the program's resources, on the window's thread, and never changed.
class TCataloguePictures {
public:
    static constexpr int CategoryPictureCount = 45;
    static constexpr int FileKindPictureCount = 4;

    TCataloguePictures();

    TImageList CategoryPictures;
    TImageList FileKindPictures; // 0 missing, 1 .bat, 2 .com, 3 any other file
    QPixmap MissingBitmap;
    QPixmap BatBitmap;
    QPixmap ComBitmap;
    QPixmap OtherBitmap;

    // The picture a program shows: its own, or the plain program window when it has none (a
    // blank or unreadable stored picture).
    QPixmap ProgramBitmap(const QImage& picture) const;
    // The picture the tray and the editor show for a shortcut: the missing-file or file-kind
    // picture, or for a program its stored picture (decoded here when the record holds it as
    // stored).
    QPixmap BitmapFor(const TQShortCut& shortCut) const;
    // The picture of a file kind: the missing-file, batch-file, document or program-window one.
    QPixmap FileKindBitmap(TFileKind kind) const;
};

// The one set of them, made when first asked for.
const TCataloguePictures& CataloguePictures();
