#include "uProgramPictures.h"

#include "uDataModule.h"
#include "uDeferredPicture.h"

#include <QPixmap>

namespace {

QIcon DecodedPicture(const QByteArray& storedPicture)
{
    return QIcon(dm->ProgramBitmap(Tdm::DecodedPicture(storedPicture)));
}

} // namespace

QIcon TProgramPictures::Picture(const QByteArray& storedPicture)
{
    return m_pictures.Get(storedPicture, [](const QByteArray& bytes) {
        return TDeferredPictureEngine::Icon([bytes] { return DecodedPicture(bytes); });
    });
}
