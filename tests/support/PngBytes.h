#pragma once

#include <QByteArray>
#include <QImage>

// The bytes of a PNG file showing the image, as a program's icon file or a stored picture.
QByteArray PngBytes(const QImage& image);
