#pragma once

#include <QByteArray>
#include <QString>

// Replaces a file's content, or leaves the file as it was: the new content is written to a new
// file in the same folder, which then takes the old one's name. A link by that name is
// replaced as a name, never written through, so a file planted as a link to another file
// cannot make VELMO change that file.
//
// The file is reached from `trustedFolder` one name at a time: every folder on
// `relativePath` must be a real folder, never a link, so nothing is written outside the
// trusted folder (a stick's root, VELMO's own folder, a folder of the user's). Returns why it
// failed (the system's words, such as "No space left on device"), empty when the file now
// holds the bytes.
QString ReplaceFileContent(const QString& trustedFolder, const QString& relativePath,
                           const QByteArray& bytes);

// The same for a file of the user's own folders, whose folder is trusted as it is.
QString ReplaceFileContent(const QString& filePath, const QByteArray& bytes);
