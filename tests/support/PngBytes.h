#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

#include <cstdint>
#include <vector>

// The bytes of a PNG file showing the image, as a program's icon file or a stored picture.
QByteArray PngBytes(const QImage& image);

// A square of one colour, and the bytes of its PNG file as the icon readers are given them.
QImage SolidSquare(int side, const QColor& colour);
std::vector<std::uint8_t> SolidSquarePng(int side, const QColor& colour);
