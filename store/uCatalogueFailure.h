#pragma once

#include "uCataloguePlace.h"
#include "uSqlite.h"

#include <QString>
#include <exception>

// Where the catalogue lives, in the terms the user knows it by: the file, its folder and the
// drive (mount point) that held it when it was opened.
struct TCatalogueLocation {
    QString FilePath;
    QString DataDir;
    QString Drive;

    bool operator==(const TCatalogueLocation&) const = default;
};

// Why the catalogue cannot be opened, read or changed.
enum class TCatalogueProblem {
    NotOpened,          // it was never opened
    ClosedForRemoval,   // closed so that its drive can be removed
    NoProgramFolder,    // VELMO cannot tell its own folder; Detail says why
    CannotCreateFolder, // data/ could not be made
    PlaceRefused,       // Place says why its place is not used
    // An engine failure, as what it means for the user; Detail is the engine's text.
    DriveGone,      // the catalogue's folder is no longer there
    ReadOnly,       // the file or its drive cannot be written
    DriveFull,      // its drive has no room left
    Damaged,        // the file is no catalogue the engine can read
    InUse,          // another program holds it
    Unreadable,     // the drive failed to read or write it
    EngineRefused,  // anything else the engine refused
    CannotOpen,     // anything else that kept the engine from opening it
    NotOneRow,      // a change meant for one row found none, or more than one
    PictureNotKept, // a program's picture could not be made into stored bytes; Subject: its file
};

struct TCatalogueFailure {
    explicit TCatalogueFailure(TCatalogueProblem problem = TCatalogueProblem::NotOpened,
                               TCatalogueLocation where = {})
        : Problem(problem)
        , Where(std::move(where))
    {
    }

    TCatalogueProblem Problem;
    TCatalogueLocation Where;
    TCataloguePlace Place = TCataloguePlace::Usable;
    QString Subject;
    int SqliteCode = 0; // the engine's extended result code, for an engine failure
    QString Detail;     // the engine's or the system's own words

    bool operator==(const TCatalogueFailure&) const = default;
};

// What an engine failure means for the user: the catalogue is read-only, its drive is full or
// gone, the file is damaged or in use. A failure none of these explains is EngineRefused.
TCatalogueFailure CatalogueFailureOf(const ESqliteError& error, const TCatalogueLocation& where);

// What a catalogue operation raises toward the command that asked for it; the standard error
// display tells its reason in the user's words.
class ECatalogueFailure : public std::exception {
public:
    explicit ECatalogueFailure(TCatalogueFailure reason)
        : m_reason(std::move(reason))
    {
    }
    const TCatalogueFailure& Reason() const { return m_reason; }
    const char* what() const noexcept override { return "ECatalogueFailure"; }

private:
    TCatalogueFailure m_reason;
};
