/*
 * Bounds-checked positioned reads from a QFile that the caller keeps open.
 */
#include "uFileBytes.h"

bool TFileBytes::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into)
{
    const auto count = static_cast<qint64>(into.size());
    // Comparing against size minus offset avoids overflow, and a short read also counts as a
    // failure.
    if (offset > static_cast<std::uint64_t>(m_file.size()) ||
        count > m_file.size() - static_cast<qint64>(offset))
        return false;
    return m_file.seek(static_cast<qint64>(offset)) &&
           m_file.read(reinterpret_cast<char*>(into.data()), count) == count;
}
