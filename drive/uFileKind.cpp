/*
 * Tells what kind of file a path is. Windows kinds come from matching the extension, in any case,
 * against one table, and Linux programs from the first four bytes of the content. The same table
 * also gives the open-dialog patterns, so an extension added there changes both.
 */
#include "uFileKind.h"

#include "uElfFile.h"
#include "uFileBytes.h"
#include "uPath.h"
#include "uRegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <array>

namespace {

struct TKindByExtension {
    const char* Extension;
    TFileKind Kind;
};

constexpr TKindByExtension WindowsKinds[] = {
    {".exe", TFileKind::Program}, {".com", TFileKind::Command}, {".bat", TFileKind::Batch}};

} // namespace

TFileKind FileKindOfName(const QString& path)
{
    const QString extension = TPath(path).Extension();
    for (const TKindByExtension& known : WindowsKinds) {
        if (extension.compare(QLatin1String(known.Extension), Qt::CaseInsensitive) == 0)
            return known.Kind;
    }
    return TFileKind::Other;
}

TFileKind FileKindOf(bool exists, const QString& path)
{
    return exists ? FileKindOfName(path) : TFileKind::Missing;
}

TLinuxProgram LinuxProgramOf(const QString& path)
{
    QFile file(path);
    if (!OpenRegularFile(file, TLinks::Followed))
        return TLinuxProgram::None;
    TFileBytes source(file);
    std::array<std::uint8_t, 4> start{};
    // When the first four bytes cannot be read, the file counts as none.
    if (!source.ReadAt(0, start))
        return TLinuxProgram::None;
    // Only the first two bytes decide a script; the other two are not looked at.
    if (start[0] == '#' && start[1] == '!')
        return TLinuxProgram::Native;
    if (start != std::array<std::uint8_t, 4>{0x7f, 'E', 'L', 'F'})
        return TLinuxProgram::None;
    // A damaged ELF file is still a program: the system, not VELMO, refuses to run it.
    const auto facts = ReadElfFacts(source);
    // Facts that cannot be read give Native, and so does an ELF file whose AppImage type is None.
    return facts && facts->AppImage != TAppImageType::None ? TLinuxProgram::AppImage
                                                           : TLinuxProgram::Native;
}

bool IsWindowsProgramName(const QString& path)
{
    return FileKindOfName(path) != TFileKind::Other;
}

QString WindowsProgramPatterns()
{
    QStringList patterns;
    for (const TKindByExtension& known : WindowsKinds)
        patterns.append(QString("*") + known.Extension);
    return patterns.join(' ');
}
