/*
 * Keeps VELMO's per-machine settings as keys of one INI file. Each public accessor names one key
 * and goes through Read or Write, which open the file anew on every call, so nothing is cached and
 * a write is seen by the next read. Write edits a scratch copy and gives each failing step its own
 * TMachineSettingsFailure.
 */
#include "uMachineSettings.h"

#include "uFileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

QString TMachineSettings::FilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/velmo/velmo.conf";
}

QString TMachineSettings::ReadMin() const
{
    return Read("min").toString();
}

TOutcome<TMachineSettingsFailure> TMachineSettings::WriteMin(const QString& value) const
{
    return Write("min", value);
}

QString TMachineSettings::ReadLanguage() const
{
    return Read("language").toString();
}

TOutcome<TMachineSettingsFailure> TMachineSettings::WriteLanguage(const QString& value) const
{
    return Write("language", value);
}

std::optional<QRect> TMachineSettings::ReadGeometry() const
{
    // A missing key converts to a null QRect, which is not valid, so an absent key and a stored
    // zero-sized rectangle both give nothing.
    const QRect geometry = Read("geometry").toRect();
    if (!geometry.isValid())
        return std::nullopt;
    return geometry;
}

TOutcome<TMachineSettingsFailure> TMachineSettings::WriteGeometry(const QRect& value) const
{
    return Write("geometry", value);
}

QString TMachineSettings::ReadSummonKey() const
{
    const QVariant key = Read("summonkey");
    // Only an absent key falls back to DefaultSummonKey; a key stored as empty text reads back
    // empty.
    return key.isValid() ? key.toString() : DefaultSummonKey;
}

TOutcome<TMachineSettingsFailure> TMachineSettings::WriteSummonKey(const QString& value) const
{
    return Write("summonkey", value);
}

QVariant TMachineSettings::Read(const QString& key)
{
    const QSettings settings(FilePath(), QSettings::IniFormat);
    return settings.value(key);
}

TOutcome<TMachineSettingsFailure> TMachineSettings::Write(const QString& key, const QVariant& value)
{
    // The settings are changed in a scratch copy, then put in place whole: on a full or
    // read-only disk the file keeps its old content.
    const QTemporaryDir scratch;
    // The scratch folder and the copy in it are removed when scratch goes out of scope, on every
    // return path.
    const QString copy = scratch.filePath("velmo.conf");
    // With no settings file yet, the copy starts out empty and ends up holding only the new key.
    if (QFileInfo::exists(FilePath()) && !QFile::copy(FilePath(), copy))
        return Failed(TMachineSettingsFailure::CannotCopy);
    {
        // Scoped so that this QSettings object is gone before the copy is read back below.
        QSettings settings(copy, QSettings::IniFormat);
        settings.setValue(key, value);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return Failed(TMachineSettingsFailure::CannotWrite);
    }
    QFile written(copy);
    // The config folder may not exist before the first write, so it is made before the file is put
    // in it.
    QDir().mkpath(QFileInfo(FilePath()).absolutePath());
    if (!written.open(QIODevice::ReadOnly) || !ReplaceFileContent(FilePath(), written.readAll()))
        return Failed(TMachineSettingsFailure::CannotReplace);
    return TDone{};
}
