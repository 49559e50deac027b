#include "uShortCut.h"

#include "uEnvironment.h"
#include "uFileBytes.h"
#include "uFileKind.h"
#include "uPeIcon.h"
#include "uProgramIcon.h"
#include "uRegularFile.h"

#include <QFile>
#include <QSysInfo>
#include <QtEndian>

#include <QFileInfo>
#include <algorithm>
#include <cstring>

namespace {

TPeIcon ReadProgramIcon(const QString& path, int side)
{
    QFile file(path);
    if (!OpenRegularFile(file, TLinks::Followed))
        return {};
    TFileBytes source(file);
    return ExtractPeIcon(source, side);
}

// Qt's ICO reader premultiplies the alpha of 32-bit images, which rounds the colours of
// translucent pixels; such an image is taken as stored instead: rows of BGRA from the bottom
// up, which is ARGB32 in memory on a little-endian machine. Null when the image is of
// another kind, or has no alpha at all (old icons keep their transparency in the mask).
QImage StraightAlphaImage(const TPeIcon& icon)
{
    constexpr std::size_t icoHeader = 6 + 16;
    constexpr std::size_t dibHeader = 40;
    constexpr int maxSide = 256;
    if (QSysInfo::ByteOrder != QSysInfo::LittleEndian || icon.Format != TPeIconFormat::Ico ||
        icon.Bytes.size() < icoHeader + dibHeader)
        return {};
    const uchar* dib = icon.Bytes.data() + icoHeader;
    const auto headerSize = qFromLittleEndian<quint32>(dib);
    const auto width = qFromLittleEndian<qint32>(dib + 4);
    const auto height = qFromLittleEndian<qint32>(dib + 8); // the picture and its mask
    const auto bitCount = qFromLittleEndian<quint16>(dib + 14);
    const auto compression = qFromLittleEndian<quint32>(dib + 16);
    if (headerSize < dibHeader || width <= 0 || width > maxSide || height != 2 * width ||
        bitCount != 32 || compression != 0)
        return {};
    const std::size_t available = icon.Bytes.size() - icoHeader;
    const auto pixelBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(width) * 4;
    if (headerSize > available || available - headerSize < pixelBytes)
        return {};
    // Copied row by row: the icon's pixels need not lie on the four-byte boundary QImage reads
    // them at.
    QImage stored(width, width, QImage::Format_ARGB32);
    const qsizetype rowBytes = static_cast<qsizetype>(width) * 4;
    for (int y = 0; y < width; ++y)
        std::memcpy(stored.scanLine(y), dib + headerSize + y * rowBytes, rowBytes);
    bool hasAlpha = false;
    for (int y = 0; y < stored.height() && !hasAlpha; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(stored.constScanLine(y));
        hasAlpha = std::any_of(row, row + width, [](QRgb pixel) { return qAlpha(pixel) != 0; });
    }
    return hasAlpha ? stored.mirrored() : QImage();
}

QImage DecodeIcon(const TPeIcon& icon)
{
    if (icon.Format == TPeIconFormat::None)
        return {};
    if (QImage straight = StraightAlphaImage(icon); !straight.isNull())
        return straight;
    const char* format = icon.Format == TPeIconFormat::Png ? "PNG" : "ICO";
    const QByteArray bytes(reinterpret_cast<const char*>(icon.Bytes.data()),
                           static_cast<qsizetype>(icon.Bytes.size()));
    return QImage::fromData(bytes, format);
}

QImage WindowsProgramIcon(const QString& path, int side)
{
    return StandardSizedIcon(DecodeIcon(ReadProgramIcon(path, side)), side);
}

} // namespace

std::optional<QImage> ProgramIconOf(const QString& fileName, int side)
{
    const QString path = ExpandedPath(fileName);
    if (FileKindOfName(fileName) == TFileKind::Program)
        return WindowsProgramIcon(path, side);
    return LinuxProgramIcon(path, side);
}

bool TQShortCut::TargetExists() const
{
    const QFileInfo target(ExpandedPath(FileName));
    return target.isFile();
}

bool TQShortCut::ShowsProgramPicture(TFileKind kind) const
{
    return kind == TFileKind::Program ||
           (kind == TFileKind::Other && (!StoredPicture.isEmpty() || !Icon.isNull()));
}

void TQShortCut::LoadIcon()
{
    if (const auto icon = ProgramIconOf(FileName, StandardIconSize))
        Icon = *icon;
}
