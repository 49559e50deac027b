/*
 * Builds the catalogue's pictures once from the resources and picks the picture for a shortcut.
 * BitmapFor classifies the shortcut's file and shows that file kind's picture, unless the shortcut
 * shows a program picture; a blank program picture falls back to the program-window one.
 */
#include "uCataloguePictures.h"

#include "uDataModule.h"
#include "uProgramIcon.h"

TCataloguePictures::TCataloguePictures()
    : CategoryPictures(TImageList::FromResources("category", CategoryPictureCount, 2))
    , FileKindPictures(TImageList::FromResources("filekind", FileKindPictureCount, 1))
    , MissingBitmap(FileKindPictures.Bitmap(0))
    , BatBitmap(FileKindPictures.Bitmap(1))
    , ComBitmap(FileKindPictures.Bitmap(2))
    , OtherBitmap(FileKindPictures.Bitmap(3))
{
}

QPixmap TCataloguePictures::ProgramBitmap(const QImage& picture) const
{
    return IsBlankPicture(picture) ? ComBitmap : QPixmap::fromImage(picture);
}

QPixmap TCataloguePictures::FileKindBitmap(TFileKind kind) const
{
    switch (kind) {
    case TFileKind::Missing:
        return MissingBitmap;
    case TFileKind::Batch:
        return BatBitmap;
    case TFileKind::Other:
        return OtherBitmap;
    case TFileKind::Command:
    case TFileKind::Program:
        break;
    }
    // Command and Program, and any value the switch does not name, get the program-window picture.
    return ComBitmap;
}

QPixmap TCataloguePictures::BitmapFor(const TQShortCut& shortCut) const
{
    const TFileKind kind = FileKindOf(shortCut.TargetExists(), shortCut.FileName);
    if (!shortCut.ShowsProgramPicture(kind))
        return FileKindBitmap(kind);
    return ProgramBitmap(shortCut.Icon.isNull() ? Tdm::DecodedPicture(shortCut.StoredPicture)
                                                : shortCut.Icon);
}

const TCataloguePictures& CataloguePictures()
{
    // A function-local static: it is built once, on the first call, and kept for the rest of the
    // run.
    static const TCataloguePictures pictures;
    return pictures;
}
