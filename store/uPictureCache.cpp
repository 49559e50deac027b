/*
 * Keeps pictures read from programs as PNG files in one folder on this machine, each named by a
 * SHA-256 of the program's absolute path, size, modification time and the side asked. Find hands
 * an entry back only when it decodes to exactly side by side pixels. Keep writes an entry whole
 * and then trims the folder to the newest m_maxEntries files.
 */
#include "uPictureCache.h"

#include "uRegularFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardPaths>

QString TPictureCache::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/velmo/pictures");
}

TPictureCache::TPictureCache(QString folder, int maxEntries)
    : m_folder(std::move(folder))
    , m_maxEntries(maxEntries)
{
}

QString TPictureCache::EntryPath(const QFileInfo& program, int side) const
{
    // Any change to the program's size or modification time gives another name, so an entry for
    // its old file is never found again; it stays until LetOldestGo removes it.
    const QString key = QStringLiteral("%1\n%2\n%3\n%4")
                            .arg(program.absoluteFilePath())
                            .arg(program.size())
                            .arg(program.lastModified().toMSecsSinceEpoch())
                            .arg(side);
    const QByteArray name = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256);
    return m_folder + '/' + QString::fromLatin1(name.toHex()) + QStringLiteral(".png");
}

std::optional<QImage> TPictureCache::Find(const QFileInfo& program, int side) const
{
    std::optional<QByteArray> bytes =
        ReadRegularFile(EntryPath(program, side), MaxEntryBytes, TLinks::Refused);
    if (!bytes)
        return std::nullopt;
    QBuffer buffer(&*bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The size comes from the PNG header, so a file of the wrong side is turned away before it is
    // decoded.
    if (reader.size() != QSize(side, side))
        return std::nullopt;
    QImage picture = reader.read();
    if (picture.size() != QSize(side, side))
        return std::nullopt;
    return picture;
}

void TPictureCache::Keep(const QFileInfo& program, const QImage& picture) const
{
    // Only square pictures are kept, because an entry's name holds a single side; a 64 x 48
    // picture is not written.
    if (picture.width() != picture.height() || !QDir().mkpath(m_folder))
        return;
    // The folder is made readable only by its owner.
    QFile::setPermissions(m_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QSaveFile entry(EntryPath(program, picture.width()));
    // QSaveFile replaces the entry only on commit, so Find never meets a half-written picture.
    if (!entry.open(QIODevice::WriteOnly) || !picture.save(&entry, "png") || !entry.commit())
        return;
    LetOldestGo();
}

void TPictureCache::LetOldestGo() const
{
    // QDir::Time sorts newest first, so with 2000 kept and 2003 present, the three at indices 2000
    // to 2002 are the oldest and are removed.
    const QFileInfoList entries =
        QDir(m_folder).entryInfoList({QStringLiteral("*.png")}, QDir::Files, QDir::Time);
    for (qsizetype i = m_maxEntries; i < entries.size(); ++i)
        QFile::remove(entries.at(i).absoluteFilePath());
}
