#include "uImageList.h"

#include "uDeferredPicture.h"

TImageList TImageList::FromResources(const QString& folder, int count, int indexDigits)
{
    TImageList list;
    for (int i = 0; i < count; ++i) {
        const QString path =
            QString(":/pictures/%1/%2.svg").arg(folder).arg(i, indexDigits, 10, QChar('0'));
        // Reading a picture parses its SVG: it waits for the picture to be drawn.
        list.Add(TDeferredPictureEngine::Icon([path] { return QIcon(path); }));
    }
    return list;
}

QPixmap TImageList::Bitmap(int index) const
{
    return Icon(index).pixmap(PictureSize, PictureSize);
}
