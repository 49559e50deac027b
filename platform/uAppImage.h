#pragma once

// Reads an AppImage's icon and name from the SquashFS image that follows its runtime, through
// libsquashfs. Plain C++ with no Qt, so that it can be fuzzed on its own. Reads stay within the
// file, the super block is checked against the file's size before anything is allocated, an
// icon and a desktop entry are read only up to a cap, and symbolic links are followed only a
// few hops and only while they stay inside the image. A damaged image gives nothing.

#include "uByteSource.h"

#include <cstdint>
#include <string>
#include <vector>

struct TAppImageContents {
    // The icon file's bytes: .DirIcon, else the file the desktop entry's Icon= names.
    std::vector<std::uint8_t> Icon;
    // The name the icon was found under at last (after links), which tells its format by its
    // extension where the bytes alone may not.
    std::string IconName;
    // The desktop entry's Name=; empty when the image has no readable desktop entry.
    std::string Name;
};

constexpr std::uint64_t MaxAppImageIconSize = 16 * 1024 * 1024;
constexpr std::uint64_t MaxDesktopEntrySize = 1024 * 1024;
constexpr int MaxSymbolicLinkHops = 8;

// The contents of a type-2 (SquashFS) AppImage of `fileSize` bytes; empty for any other file
// and for what cannot be read.
TAppImageContents ReadAppImage(IByteSource& source, std::uint64_t fileSize);
