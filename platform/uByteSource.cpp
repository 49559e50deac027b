/*
 * Bounds-checked copying out of bytes held in memory.
 */
#include "uByteSource.h"

#include <algorithm>
#include <cstddef>

bool TByteSpan::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into)
{
    // The offset is checked first so that size minus offset cannot wrap. For example, size 10,
    // offset 8 and 3 bytes fails.
    if (offset > m_bytes.size() || into.size() > m_bytes.size() - offset)
        return false;
    std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
    return true;
}
