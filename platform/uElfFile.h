#pragma once

// What the start of an ELF file says about how it runs: its dynamic loader, and whether it is
// an AppImage and where that image's file system begins. Plain C++ with no Qt, so that it can
// be fuzzed on its own. Every offset and count is checked against the file and a limit.

#include "uByteSource.h"

#include <cstdint>
#include <optional>
#include <string>

enum class TAppImageType { None, Iso9660, SquashFs };

struct TElfFacts {
    // The dynamic loader named by the program header PT_INTERP; empty for a static program.
    std::string Interpreter;
    // Where the section header table ends. An AppImage's runtime is exactly these bytes, and
    // its file system image starts here.
    std::uint64_t SectionTableEnd = 0;
    // By the magic bytes at offset 8: "AI" and 1 (an ISO 9660 image) or 2 (SquashFS).
    TAppImageType AppImage = TAppImageType::None;
};

// Nothing when the bytes are not a well-formed ELF header with sane program and section
// tables.
std::optional<TElfFacts> ReadElfFacts(IByteSource& source);

// The offset of a SquashFS AppImage's image: the end of its runtime's section header table,
// where the SquashFS magic "hsqs" must stand. Nothing for any other file.
std::optional<std::uint64_t> SquashFsAppImageOffset(IByteSource& source);
