#pragma once

#include <QString>

#include <functional>
#include <optional>

// The variable that names the portable drive, and the reference a stored path begins with to
// follow the drive wherever it is mounted.
inline const QString DriveVariable = "removedrive";
inline const QString DriveReference = "%removedrive%";

// The value of a variable by its name; nothing when it is undefined.
using TVariableLookUp = std::function<std::optional<QString>(const QString& name)>;

// Every %NAME% whose name is defined replaced by its value; undefined references and "%%"
// stay as they are and values are not expanded again.
QString ExpandReferences(const QString& text, const TVariableLookUp& lookUp);

// A path as the catalogue stores it: the file's path, or a path that begins with a %NAME%
// reference that stands for a folder, such as the drive (%removedrive%/Apps/x.exe).
class TStoredPath {
public:
    explicit TStoredPath(QString text);

    // The path with the drive replaced by the drive reference, or nothing when the path is not
    // on that drive. The drive is a mount point: a path is on it when it is the mount point
    // itself or goes on below it after a "/". Letter case counts, as it does for Linux file
    // names. The rest keeps its leading "/", so the reference joins to any other mount point
    // just as well; on the root that leaves only "/" itself (and "//..."), since a
    // "%removedrive%usr/..." would not.
    static std::optional<TStoredPath> ForDrive(const QString& path, const QString& drive);

    const QString& Text() const { return m_text; }

    // The %NAME% the path begins with, both "%" included; empty when it begins with none.
    QString LeadingReference() const;

    // True when the path begins with the drive reference, its name without regard to case.
    bool BeginsWithDriveReference() const;

    // Only a reference at the very start of the path is expanded.
    QString Expanded(const TVariableLookUp& lookUp) const;

    // The path with its leading drive reference standing for the given drive (a mount point
    // written without a trailing "/"); the path as it is when it begins with no drive reference.
    QString OnDrive(const QString& drive) const;

private:
    QString m_text;
};
