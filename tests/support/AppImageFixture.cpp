/*
 * Builds test AppImages in three steps: a runtime's ELF bytes cut at the end of the section header
 * table and marked as an AppImage, a SquashFS image packed by mksquashfs, and the file that joins
 * them. The cut matters because the extracting runtime finds its image at that same offset.
 */
#include "AppImageFixture.h"

#include "uElfFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

QString RuntimeStubPath()
{
    return QStringLiteral(VELMO_RUNTIME_STUB);
}

QByteArray AppImageRuntime(char type, const QString& runtimeFile)
{
    QFile file(runtimeFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    TByteSpan source(
        {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())});
    const auto facts = ReadElfFacts(source);
    if (!facts)
        return {};
    // Everything after the section header table is dropped, so an image written after these bytes
    // begins exactly where the table ends.
    bytes.truncate(qsizetype(facts->SectionTableEnd));
    // Bytes 0 to 7, the ELF magic and class, are left untouched.
    bytes[8] = 'A';
    bytes[9] = 'I';
    bytes[10] = type;
    return bytes;
}

QByteArray SquashFsImageOf(const QString& folder, QString* why, const QStringList& options)
{
    QTemporaryDir work;
    const QString image = work.filePath(QStringLiteral("image.squashfs"));
    QProcess mksquashfs;
    const QStringList arguments{folder,
                                image,
                                QStringLiteral("-quiet"),
                                QStringLiteral("-no-progress"),
                                QStringLiteral("-all-root"),
                                QStringLiteral("-noappend")};
    mksquashfs.start(QStringLiteral("mksquashfs"), arguments + options);
    // waitForFinished is also false when mksquashfs cannot start, and it gives up after 60
    // seconds. The temporary folder is removed only when work leaves scope, after the image has
    // been read.
    if (!mksquashfs.waitForFinished(60000) || mksquashfs.exitStatus() != QProcess::NormalExit ||
        mksquashfs.exitCode() != 0) {
        *why = QStringLiteral("mksquashfs (squashfs-tools) could not make an image: ") +
               mksquashfs.errorString() + QString::fromLocal8Bit(mksquashfs.readAllStandardError());
        return {};
    }
    QFile file(image);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteAppImage(const QString& path, const QByteArray& image, bool executable,
                   const QByteArray& runtime)
{
    QFile file(path);
    // An empty runtime, which AppImageRuntime returns on failure, gives false, and so does a short
    // write.
    if (runtime.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(runtime + image) != runtime.size() + image.size())
        return false;
    file.close();
    const auto readable =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto runnable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // The file gets owner read and write and read for group and others, plus execute for all when
    // asked: 0755 or 0644.
    return file.setPermissions(executable ? readable | runnable : readable);
}
