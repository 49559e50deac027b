#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <optional>

// A path of the file system. Paths are bytes; VELMO works with them as text, so a path is
// made from bytes only when its text gives back the very same bytes: a name that is not UTF-8
// would otherwise come back as another name. The text is kept as written: no "." or ".." is
// resolved and no "/" is added or taken away, so a stored path is shown as it was stored.
// Letter case counts, as it does for Linux file names.
class TPath {
public:
    TPath() = default;
    explicit TPath(QString text);

    // Nothing when the bytes are not text that encodes back to them.
    static std::optional<TPath> FromBytes(const QByteArray& bytes);

    const QString& Text() const { return m_text; }
    QByteArray Bytes() const;
    bool IsEmpty() const { return m_text.isEmpty(); }
    bool IsAbsolute() const { return m_text.startsWith('/'); }

    // After the last "/"; empty when the path ends in one.
    QString FileName() const;
    // The file name without its last extension; ".profile" has the title "".
    QString Title() const;
    // From the last "." of the file name, dot included; empty when there is none.
    QString Extension() const;
    // Up to and including the last "/"; empty when the path has no folder part.
    QString FolderPart() const;
    // The folder that holds the path's last name, without a trailing "/" unless it is the root;
    // empty when the path has no folder part.
    TPath Folder() const;
    // Without the "/" it ends in, however many; the root stays "/".
    TPath WithoutTrailingSlash() const;
    // With one trailing "/": the folder as VELMO shows it, like a folder part. Empty stays empty.
    TPath WithTrailingSlash() const;
    // The rest of the path below the folder, without a leading "/": "/media/a/x/y" below
    // "/media/a" or "/media/a/" is "x/y", "/x" below "/" is "x". Empty for the folder itself and
    // for a path that is not below it.
    QString Below(const TPath& folder) const;

    // The name (or relative path) appended after one "/". An empty name leaves the path as it
    // is, an empty path gives the name; a "/" already at the end is not doubled.
    TPath operator/(QStringView name) const;

    // True when the path is the folder itself or lies below it: the folder followed by a "/".
    // The folder is written without a trailing "/" (a canonical path other than the root), so
    // "/media/a" holds "/media/a/x" but not "/media/ab"; for "/" only "/" and "//..." qualify.
    bool IsAtOrUnder(const TPath& folder) const;
    // Below the folder, not the folder itself.
    bool IsUnder(const TPath& folder) const;

    // "." and "..": the names that step in place or out, never names of entries.
    static bool IsStepName(QStringView name);
    static bool IsStepName(QByteArrayView name);

    friend bool operator==(const TPath&, const TPath&) = default;

private:
    QString m_text;
};
