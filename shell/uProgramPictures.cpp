#include "uProgramPictures.h"

#include "uDataModule.h"
#include "uDeferredPicture.h"

#include <QPixmap>

namespace {

QIcon DecodedPicture(const QByteArray& storedPicture)
{
    const QImage picture = Tdm::DecodedPicture(storedPicture);
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

} // namespace

QIcon TProgramPictures::Picture(const QByteArray& storedPicture)
{
    return m_pictures.Get(storedPicture, [](const QByteArray& bytes) {
        return TDeferredPictureEngine::Icon([bytes] { return DecodedPicture(bytes); });
    });
}
