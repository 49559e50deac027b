/*
 * Linux implementations of four platform interfaces: the mount table, the program's own file,
 * detached launching and the session bus.
 */
#pragma once

#include "uPlatform.h"

#include <optional>

class TLinuxMountTable : public IMountTable {
public:
    QList<TMountEntry> Entries() const override;
};

class TLinuxProgramLocation : public IProgramLocation {
public:
    QString FilePath() const override;

private:
    /* Mutable so that the const FilePath can fill it on the first call. */
    mutable std::optional<QString> m_path;
};

class TLinuxLauncher : public ILauncher {
public:
    TOutcome<TLaunchFailure> StartDetached(const TLaunchOrder& order) override;
};

class TLinuxSessionBus : public ISessionBus {
public:
    void AnnounceEnvironment(const QString& name, const QString& value) override;
};
