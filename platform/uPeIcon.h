#pragma once

// Reads a Windows program's icon from the resources of its PE file. Plain C++ with no Qt, so
// that it can be fuzzed on its own. Every read is checked against the file and every count
// and size against a limit; a file that is no PE file, is truncated or malformed, or has no
// icon gives no icon.

#include "uByteSource.h"

#include <cstdint>
#include <vector>

enum class TPeIconFormat { None, Ico, Png };

// One icon image: a .ico file holding just that image (the classic bitmap form), or the PNG
// bytes that newer programs store.
struct TPeIcon {
    TPeIconFormat Format = TPeIconFormat::None;
    std::vector<std::uint8_t> Bytes;
};

// The image of the file's first icon group that suits a square of `wantedSize` pixels best:
// that size exactly, else the nearest larger one, else the nearest smaller one; the most
// colours among equals.
TPeIcon ExtractPeIcon(IByteSource& source, int wantedSize);
