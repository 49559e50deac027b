#include "uProgramPictures.h"

#include "uDataModule.h"
#include "uDeferredPicture.h"

#include <QPixmap>

QIcon TProgramPictures::Picture(const QByteArray& storedPicture)
{
    return m_pictures.Get(storedPicture, [this](const QByteArray& bytes) {
        return TDeferredPictureEngine::Icon([&catalogue = m_catalogue, bytes] {
            return QIcon(catalogue.ProgramBitmap(Tdm::DecodedPicture(bytes)));
        });
    });
}
