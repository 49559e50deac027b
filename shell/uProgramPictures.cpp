/*
 * Gives a shortcut's icon from two TRecentlyUsed caches. Stored bytes map to a deferred icon that
 * is decoded when first drawn. On a high-density screen, a sharp icon keyed by file name and bytes
 * is built over that one. ListPicture chooses between the program's picture and the file kind's.
 */
#include "uProgramPictures.h"

#include "uCataloguePictures.h"
#include "uDataModule.h"
#include "uDeferredPicture.h"
#include "uFileKind.h"
#include "uSharpPicture.h"

#include <QGuiApplication>
#include <QPixmap>

QIcon TProgramPictures::StoredPicture(const QByteArray& storedPicture)
{
    return m_stored.Get(storedPicture, [](const QByteArray& bytes) {
        // The bytes are captured by value, so the icon can decode after the caller's array is
        // gone.
        return TDeferredPictureEngine::Icon([bytes] {
            return QIcon(CataloguePictures().ProgramBitmap(Tdm::DecodedPicture(bytes)));
        });
    });
}

QIcon TProgramPictures::ListPicture(const TQShortCut& shortCut, TFileKind kind)
{
    if (shortCut.ShowsProgramPicture(kind))
        return Picture(shortCut);
    // The kind's picture is the one at the enum's integer value.
    return CataloguePictures().FileKindPictures.Icon(static_cast<int>(kind));
}

QIcon TProgramPictures::Picture(const TQShortCut& shortCut)
{
    const QIcon stored = StoredPicture(shortCut.StoredPicture);
    if (qApp->devicePixelRatio() <= 1)
        return stored; // the stored picture is as sharp as the screen can show
    return m_sharp.Get({shortCut.FileName, shortCut.StoredPicture},
                       [this, &stored](const std::pair<QString, QByteArray>& key) {
                           return TSharpPictureEngine::Icon(stored, key.first, m_cache);
                       });
}
