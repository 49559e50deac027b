#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

// Files a stick holds are opened for reading only when they are regular files: a named pipe
// would wait for a writer that never comes, a device could feed bytes without end, a folder
// has no content. Every open here returns at once whatever the name stands for.

enum class TLinks {
    Followed, // a link to a regular file is read (a program's file, which may well be a link)
    Refused,  // the name itself must be the file (VELMO's own files, files it reads beside others)
};

// Opens `file` (by its file name) for reading when the name leads to a regular file.
bool OpenRegularFile(QFile& file, TLinks links);

// The whole of a regular file no larger than `largest` bytes; nothing for any other file, one
// that is larger, or one that cannot be read.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 largest, TLinks links);
