#pragma once

#include "uResult.h"

#include <QByteArray>
#include <QString>

// Why a file's content was not replaced: the system's error number, such as ENOSPC.
struct TReplaceFailure {
    int Error = 0;
    bool operator==(const TReplaceFailure&) const = default;
};

// Replaces a file's content, or leaves the file as it was: the new content is written to a new
// file in the same folder, which then takes the old one's name. A link by that name is
// replaced as a name, never written through, so a file planted as a link to another file
// cannot make VELMO change that file.
//
// The file is reached from `trustedFolder` one name at a time: every folder on
// `relativePath` must be a real folder, never a link, so nothing is written outside the
// trusted folder (a stick's root, VELMO's own folder, a folder of the user's).
TOutcome<TReplaceFailure> ReplaceFileContent(const QString& trustedFolder,
                                             const QString& relativePath, const QByteArray& bytes);

// The same for a file of the user's own folders, whose folder is trusted as it is.
TOutcome<TReplaceFailure> ReplaceFileContent(const QString& filePath, const QByteArray& bytes);
