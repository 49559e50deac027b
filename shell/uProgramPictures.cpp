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
    if (const auto known = m_pictures.constFind(storedPicture); known != m_pictures.constEnd())
        return *known;
    QIcon picture = m_lastPictures.value(storedPicture);
    if (picture.isNull())
        picture =
            TDeferredPictureEngine::Icon([storedPicture] { return DecodedPicture(storedPicture); });
    m_pictures.insert(storedPicture, picture);
    return picture;
}

void TProgramPictures::NextLoad()
{
    m_lastPictures = std::exchange(m_pictures, {});
}
