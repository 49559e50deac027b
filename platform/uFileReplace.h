#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's content, or leaves the file as it was: the new content takes the old one's
// place only once all of it has been written. Returns why it failed (the system's words, such
// as "No space left on device"), empty when the file now holds the bytes.
QString ReplaceFileContent(const QString& filePath, const QByteArray& bytes);
