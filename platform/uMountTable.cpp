/*
 * Turns /proc/self/mountinfo text into mount entries and answers questions about mount points.
 * ParseMountInfo splits each line into fields and undoes the kernel's octal escapes. MountPointOf
 * then looks for the deepest mount point holding a path.
 */
#include "uMountTable.h"

#include "uPath.h"

namespace {

// The kernel writes blanks, tabs, newlines and backslashes as \040, \011, \012 and \134.
QByteArray UnescapeMountField(const QByteArray& field)
{
    QByteArray raw;
    raw.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        const bool isOctal = field[i] == '\\' && i + 3 < field.size();
        if (isOctal) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            // "\040" gives 32, a space, and skips its three digits. Digits that fail to parse, or
            // a value of 256 or more such as "\777", leave the backslash as an ordinary character.
            if (ok && code < 256) {
                raw.append(static_cast<char>(code));
                i += 3;
                continue;
            }
        }
        raw.append(field[i]);
    }
    return raw;
}

} // namespace

QList<TMountEntry> ParseMountInfo(const QByteArray& mountInfo)
{
    QList<TMountEntry> entries;
    for (const QByteArray& line : mountInfo.split('\n')) {
        // Fields: id parent major:minor root mountpoint options [optional...] - fstype source
        // superopts
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf("-");
        // A line needs the five leading fields before the "-", plus fstype and source after it.
        // Lines such as the empty one after the final newline are skipped.
        if (fields.size() < 5 || separator < 5 || separator + 2 >= fields.size())
            continue;
        // A mount point whose name is not text would be taken for another folder: left out.
        const std::optional<TPath> mountPoint = TPath::FromBytes(UnescapeMountField(fields[4]));
        if (!mountPoint)
            continue;
        entries.append({mountPoint->Text(),
                        QString::fromUtf8(UnescapeMountField(fields[separator + 1])),
                        QString::fromUtf8(UnescapeMountField(fields[separator + 2]))});
    }
    return entries;
}

bool IsInDesktopMediaFolder(const QString& mountPoint)
{
    const TPath point(mountPoint);
    return point.IsUnder(TPath("/media")) || point.IsUnder(TPath("/run/media"));
}

QString MountPointOf(const QList<TMountEntry>& mounts, const QString& absolutePath)
{
    QString best;
    for (const TMountEntry& entry : mounts) {
        const QString& point = entry.MountPoint;
        // A root entry holds every path, because IsAtOrUnder with "/" accepts only "/" and
        // "//...".
        const bool holds = point == "/" || TPath(absolutePath).IsAtOrUnder(TPath(point));
        // For "/media/a/x", "/media/a" (8 characters) beats "/". With ">=", the last of several
        // entries of equal length wins.
        if (holds && point.size() >= best.size())
            best = point;
    }
    return best;
}
