#include "uLastRun.h"

#include "uError.h"
#include "uFileReplace.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Far more than three paths need: a larger file came from elsewhere and is not read.
constexpr qint64 LargestFileSize = 64 * 1024;

QByteArray ReadSmallFile(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > LargestFileSize)
        return {};
    return file.read(LargestFileSize);
}

} // namespace

TLastRun::TLastRun(const QString& dataDir)
    : m_filePath(dataDir + '/' + FileName())
{
    const QJsonObject stored = QJsonDocument::fromJson(ReadSmallFile(m_filePath)).object();
    Drive = stored.value("drive").toString();
    DeclinedOwnDrive = stored.value("declinedOwnDrive").toString();
    DeclinedNamedDrive = stored.value("declinedNamedDrive").toString();
    m_read = QJsonDocument(stored).toJson();
}

void TLastRun::Save() const
{
    QJsonObject stored{{"drive", Drive}};
    if (!DeclinedOwnDrive.isEmpty() || !DeclinedNamedDrive.isEmpty()) {
        stored.insert("declinedOwnDrive", DeclinedOwnDrive);
        stored.insert("declinedNamedDrive", DeclinedNamedDrive);
    }
    const QByteArray bytes = QJsonDocument(stored).toJson();
    if (bytes == m_read)
        return;
    const QString why = ReplaceFileContent(m_filePath, bytes);
    if (!why.isEmpty())
        throw EVelmoError(
            QString("Cannot keep the drive of this run in %1: %2").arg(m_filePath, why));
}
