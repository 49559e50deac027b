/*
 * Expands %NAME% references in stored paths and converts between absolute paths and paths that
 * begin with the drive reference. ExpandReferences scans the whole text, while Expanded touches
 * only a leading reference. For a path under the drive, ForDrive and OnDrive undo each other.
 */
#include "uStoredPath.h"

#include "uPath.h"

namespace {

// Where the reference that begins at `open` ends: its closing "%"; -1 when it is not closed.
qsizetype ReferenceEnd(const QString& text, qsizetype open)
{
    return text.indexOf('%', open + 1);
}

} // namespace

QString ExpandReferences(const QString& text, const TVariableLookUp& lookUp)
{
    QString result;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf('%', pos);
        const qsizetype close = open < 0 ? -1 : ReferenceEnd(text, open);
        // An unclosed "%" and everything after it are copied as they are.
        if (close < 0) {
            result += text.mid(pos);
            break;
        }
        result += text.mid(pos, open - pos);
        const QString name = text.mid(open + 1, close - open - 1);
        // For "%%" the name is empty, so lookUp is not called and "%%" is kept. pos then moves
        // past the second "%": in "a%%b%" the last "%" opens no reference and the text stays
        // "a%%b%".
        const std::optional<QString> value = name.isEmpty() ? std::nullopt : lookUp(name);
        result += value ? *value : text.mid(open, close - open + 1);
        pos = close + 1;
    }
    return result;
}

TStoredPath::TStoredPath(QString text)
    : m_text(std::move(text))
{
}

std::optional<TStoredPath> TStoredPath::ForDrive(const QString& path, const QString& drive)
{
    if (drive.isEmpty() || !TPath(path).IsAtOrUnder(TPath(drive)))
        return std::nullopt;
    // For the path "/media/x/Apps/a.exe" on the drive "/media/x" this gives
    // "%removedrive%/Apps/a.exe".
    return TStoredPath(DriveReference + path.mid(drive.size()));
}

QString TStoredPath::LeadingReference() const
{
    const qsizetype close = m_text.startsWith('%') ? ReferenceEnd(m_text, 0) : -1;
    return close < 0 ? QString() : m_text.left(close + 1);
}

bool TStoredPath::BeginsWithDriveReference() const
{
    return m_text.startsWith(DriveReference, Qt::CaseInsensitive);
}

QString TStoredPath::Expanded(const TVariableLookUp& lookUp) const
{
    const QString reference = LeadingReference();
    if (reference.isEmpty())
        return m_text;
    return ExpandReferences(reference, lookUp) + m_text.mid(reference.size());
}

QString TStoredPath::OnDrive(const QString& drive) const
{
    if (!BeginsWithDriveReference())
        return m_text;
    return drive + m_text.mid(DriveReference.size());
}
