/*
 * Declares the settings store. Every public read and write handles one key through the two private
 * statics, so no state is kept between calls.
 */
#pragma once

#include "uPlatform.h"

#include <QString>
#include <QVariant>

// This machine's settings for VELMO: $XDG_CONFIG_HOME/velmo/velmo.conf.
class TMachineSettings : public IMachineSettings {
public:
    static QString FilePath();

    QString ReadMin() const override; // empty when the file or the key is absent
    TOutcome<TMachineSettingsFailure> WriteMin(const QString& value) const override;
    QString ReadLanguage() const override;
    TOutcome<TMachineSettingsFailure> WriteLanguage(const QString& value) const override;
    std::optional<QRect> ReadGeometry() const override;
    TOutcome<TMachineSettingsFailure> WriteGeometry(const QRect& value) const override;
    // The stored text, or DefaultSummonKey when the key is absent.
    QString ReadSummonKey() const override;
    TOutcome<TMachineSettingsFailure> WriteSummonKey(const QString& value) const override;

private:
    // Invalid QVariant when the file or the key is absent.
    static QVariant Read(const QString& key);
    // Fails with CannotCopy, CannotWrite or CannotReplace, by the step that went wrong.
    static TOutcome<TMachineSettingsFailure> Write(const QString& key, const QVariant& value);
};
