/*
 * Encodes images as PNG in memory and makes single-colour squares, with their PNG bytes, for
 * tests.
 */
#include "PngBytes.h"

#include <QBuffer>

QByteArray PngBytes(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QImage SolidSquare(int side, const QColor& colour)
{
    // ARGB32 keeps the colour's alpha, so translucent colours survive into the PNG.
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

std::vector<std::uint8_t> SolidSquarePng(int side, const QColor& colour)
{
    const QByteArray png = PngBytes(SolidSquare(side, colour));
    return {png.begin(), png.end()};
}
