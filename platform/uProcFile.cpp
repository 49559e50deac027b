#include "uProcFile.h"

#include <QFile>

QByteArray ReadProcFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Proc files report size 0, so atEnd() holds at once: read until a read comes back empty.
    QByteArray text;
    for (QByteArray chunk = file.read(65536); !chunk.isEmpty(); chunk = file.read(65536))
        text += chunk;
    return text;
}
