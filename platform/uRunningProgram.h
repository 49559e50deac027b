#pragma once

#include <QByteArray>

#include <exception>

// What velmo.sh passes when it starts the program through the dynamic loader.
inline constexpr char ProgramFileVariable[] = "VELMO_PROGRAM_FILE";

// The program file this process runs, as bytes; empty when /proc cannot tell. Started directly,
// it is the file /proc/self/exe names. Started through the dynamic loader (velmo.sh does so
// where the program file lacks the execute bit, as on a FAT32 stick), /proc/self/exe names the
// loader instead: the path is then the one velmo.sh passes in VELMO_PROGRAM_FILE, with every
// link resolved, and only when it names the very file the loader mapped this code from (as
// /proc/self/maps names it, which cannot name a file with a line break). Raises
// EProgramFileUnknown when it does not: VELMO would otherwise keep its catalogue beside another
// file.
QByteArray RunningProgramFile();

// Started through the dynamic loader, VELMO cannot tell its program file: ProgramFileVariable
// does not name it.
struct EProgramFileUnknown : std::exception {
    const char* what() const noexcept override { return "the program file is unknown"; }
};
