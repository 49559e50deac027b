#include "uProgramIcon.h"

#include "uAppImage.h"
#include "uDesktopEntry.h"
#include "uFileBytes.h"
#include "uFileKind.h"
#include "uPath.h"
#include "uRegularFile.h"
#include "uSvgBounds.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// Desktop entries looked at in a program's folder; a folder holding more is searched no further.
constexpr int MaxFolderEntries = 64;
// The largest bitmap icon decoded, so that decoding and scaling it, in any format, take well
// under 100 MiB and half a second; a vector icon is drawn at the size asked whatever its own.
constexpr int MaxBitmapSide = 1024;

// Whether the bytes are for Qt's SVG reader: named as SVG, or taken for SVG by that reader
// itself (which an image reader left to find the format by the bytes would use).
bool IsSvg(const QByteArray& bytes, const QString& suffix)
{
    if (suffix == "svg" || suffix == "svgz")
        return true;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader svgReader(&buffer, "svg");
    svgReader.setAutoDetectImageFormat(false);
    return svgReader.canRead();
}

// An SVG picture drawn at `side` pixels; none when drawing it could cost more time or memory
// than a picture may, or it draws nothing.
QImage SvgIcon(const QByteArray& bytes, int side)
{
    if (CheckSvgBounds(bytes) != TSvgBounds::Within)
        return {};
    QSvgRenderer renderer(bytes);
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return {};
    QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    renderer.render(&painter, QRectF(icon.rect()));
    return icon;
}

// A bitmap picture, its size checked before it is decoded.
QImage BitmapIcon(const QByteArray& bytes, const QString& suffix)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (QImageReader::supportedImageFormats().contains(suffix.toLatin1()))
        reader.setFormat(suffix.toLatin1());
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > MaxBitmapSide || size.height() > MaxBitmapSide)
        return {};
    return reader.read();
}

// The picture the bytes hold; the name's extension tells the format where it is known.
QImage DecodedIcon(const QByteArray& bytes, const QString& name, int side)
{
    if (bytes.isEmpty())
        return {};
    const QString suffix = QFileInfo(name).suffix().toLower();
    return IsSvg(bytes, suffix) ? SvgIcon(bytes, side) : BitmapIcon(bytes, suffix);
}

TAppImageContents AppImageContents(const QString& path)
{
    QFile file(path);
    if (!OpenRegularFile(file, TLinks::Followed))
        return {};
    TFileBytes source(file);
    return ReadAppImage(source, static_cast<std::uint64_t>(file.size()));
}

QImage AppImageIcon(const QString& path, int side)
{
    const TAppImageContents contents = AppImageContents(path);
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(contents.Icon.data()),
                                static_cast<qsizetype>(contents.Icon.size()));
    return DecodedIcon(bytes, QFile::decodeName(contents.IconName.c_str()), side);
}

// A file of the folder, links resolved and still inside it, when it is no larger than `cap`.
QByteArray FolderFile(const QDir& folder, const QString& name, qint64 cap)
{
    const QFileInfo info(folder.filePath(name));
    if (!info.isFile() || info.size() > cap ||
        !TPath(info.canonicalFilePath()).IsAtOrUnder(TPath(folder.canonicalPath())))
        return {};
    return ReadRegularFile(info.canonicalFilePath(), cap, TLinks::Refused).value_or(QByteArray());
}

// The icon file names that the folder's desktop entries give for the program: from each entry
// whose Exec= names the program's file.
QStringList IconNamesFromEntries(const QDir& folder, const QString& programName)
{
    QStringList names;
    const QStringList entries =
        folder.entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
    for (const QString& entryName : entries.mid(0, MaxFolderEntries)) {
        const QByteArray text =
            FolderFile(folder, entryName, static_cast<qint64>(MaxDesktopEntrySize));
        const auto entry = ParseDesktopEntry(std::string_view(text.constData(), text.size()));
        if (!entry || TPath(QFile::decodeName(entry->Program.c_str())).FileName() != programName)
            continue;
        for (const std::string& icon : IconFileNames(entry->Icon))
            names.append(QFile::decodeName(icon.c_str()));
    }
    return names;
}

// Image files named as the program: its whole file name, then that name without its extension.
QStringList IconNamesOfProgram(const QFileInfo& program)
{
    QStringList names;
    QStringList ownNames{program.fileName()};
    if (program.completeBaseName() != program.fileName() && !program.completeBaseName().isEmpty())
        ownNames.append(program.completeBaseName());
    for (const QString& own : std::as_const(ownNames)) {
        for (const std::string& icon : IconFileNames(QFile::encodeName(own).toStdString()))
            names.append(QFile::decodeName(icon.c_str()));
    }
    return names;
}

QImage NativeProgramIcon(const QString& path, int side)
{
    const QFileInfo program(path);
    const QDir folder = program.absoluteDir();
    const QStringList names =
        IconNamesFromEntries(folder, program.fileName()) + IconNamesOfProgram(program);
    for (const QString& name : names) {
        const QImage icon = DecodedIcon(
            FolderFile(folder, name, static_cast<qint64>(MaxAppImageIconSize)), name, side);
        if (!icon.isNull())
            return icon;
    }
    return {};
}

} // namespace

QImage BlankProgramIcon(int side)
{
    QImage blank(side, side, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
}

bool IsBlankPicture(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(picture.pixel(x, y)) != 0)
                return false;
        }
    }
    return true;
}

QImage StandardSizedIcon(const QImage& image, int side)
{
    if (image.isNull())
        return BlankProgramIcon(side);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.width() == side && argb.height() == side)
        return argb;
    return argb.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<QImage> LinuxProgramIcon(const QString& path, int side)
{
    switch (LinuxProgramOf(path)) {
    case TLinuxProgram::None:
        return {};
    case TLinuxProgram::AppImage:
        return StandardSizedIcon(AppImageIcon(path, side), side);
    case TLinuxProgram::Native:
        break;
    }
    return StandardSizedIcon(NativeProgramIcon(path, side), side);
}

QString ProposedProgramName(const QString& path)
{
    if (LinuxProgramOf(path) == TLinuxProgram::AppImage) {
        const std::string name = AppImageContents(path).Name;
        if (!name.empty())
            return QString::fromStdString(name);
    }
    return TPath(path).Title();
}
