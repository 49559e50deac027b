#pragma once

#include <QImage>
#include <QString>
#include <optional>

// The pictures of Linux programs, and the names they propose for themselves. An AppImage's
// icon comes from its own image; an ELF program's or a "#!" script's from its folder: the icon
// of a desktop entry there whose Exec= names it, else an image file with its own name.

// The side of a program's picture, in pixels: what the catalogue stores and the lists show.
constexpr int StandardIconSize = 32;

// A transparent picture of `side` pixels: a program without an icon of its own.
QImage BlankProgramIcon(int side = StandardIconSize);

// Whether no pixel of the picture shows: a program that has no picture of its own.
bool IsBlankPicture(const QImage& picture);

// The image as an ARGB32 picture of `side` pixels; a blank one for a null image.
QImage StandardSizedIcon(const QImage& image, int side = StandardIconSize);

// For an AppImage, an ELF program or a "#!" script, its icon at `side` pixels, or a blank
// picture when it has none that can be read. Nothing for any other file.
std::optional<QImage> LinuxProgramIcon(const QString& path, int side = StandardIconSize);

// The name a browse or a batch import proposes for a program: an AppImage's desktop entry's
// Name=, else the file's title.
QString ProposedProgramName(const QString& path);
