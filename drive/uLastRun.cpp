#include "uLastRun.h"

#include "uFileReplace.h"
#include "uPath.h"
#include "uRegularFile.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Far more than three paths need: a larger file came from elsewhere and is not read.
constexpr qint64 LargestFileSize = 64 * 1024;

} // namespace

TLastRun::TLastRun(const QString& dataDir)
    : m_filePath((TPath(dataDir) / FileName()).Text())
{
    const QByteArray read =
        ReadRegularFile(m_filePath, LargestFileSize, TLinks::Refused).value_or(QByteArray());
    const QJsonObject stored = QJsonDocument::fromJson(read).object();
    Drive = stored.value("drive").toString();
    DeclinedOwnDrive = stored.value("declinedOwnDrive").toString();
    DeclinedNamedDrive = stored.value("declinedNamedDrive").toString();
    m_read = QJsonDocument(stored).toJson();
}

TOutcome<TReplaceFailure> TLastRun::Save() const
{
    QJsonObject stored{{"drive", Drive}};
    if (!DeclinedOwnDrive.isEmpty() || !DeclinedNamedDrive.isEmpty()) {
        stored.insert("declinedOwnDrive", DeclinedOwnDrive);
        stored.insert("declinedNamedDrive", DeclinedNamedDrive);
    }
    const QByteArray bytes = QJsonDocument(stored).toJson();
    if (bytes == m_read)
        return TDone{};
    // Written from the program's folder down: a data folder that is a link is not followed.
    const TPath dataDir = TPath(m_filePath).Folder();
    return ReplaceFileContent(dataDir.Folder().Text(),
                              (TPath(dataDir.FileName()) / FileName()).Text(), bytes);
}
