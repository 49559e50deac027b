#include "uFileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/statvfs.h>

namespace {

// Qt says of a file on a read-only filesystem only that it "is not writable"; the system's
// own words name the cause.
QString Failure(const QSaveFile& file, const QString& filePath)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(filePath).absolutePath());
    struct statvfs filesystem = {};
    if (statvfs(folder.constData(), &filesystem) == 0 && (filesystem.f_flag & ST_RDONLY) != 0)
        return QString::fromLocal8Bit(std::strerror(EROFS));
    return file.errorString();
}

} // namespace

QString ReplaceFileContent(const QString& filePath, const QByteArray& bytes)
{
    QSaveFile file(filePath);
    // The explicit flush matters: commit() puts the new file in place even when the last
    // buffered write fails (a full disk), and the old content would be lost for nothing.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() &&
                         file.flush() && file.commit();
    return written ? QString() : Failure(file, filePath);
}
