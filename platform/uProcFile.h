#pragma once

#include <QByteArray>
#include <QString>

// The whole of a file under /proc, or nothing when it cannot be read.
QByteArray ReadProcFile(const QString& path);
