#pragma once

// Random access to the bytes of a file that may be large, damaged or hostile. Plain C++ with
// no Qt, so that the readers built on it can be fuzzed on their own.

#include <cstdint>
#include <span>

class IByteSource {
public:
    virtual ~IByteSource() = default;
    // Fills all of `into` from `offset`; false when those bytes are not all in the file.
    virtual bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) = 0;
};

// Bytes held in memory.
class TByteSpan : public IByteSource {
public:
    explicit TByteSpan(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes)
    {
    }
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    std::span<const std::uint8_t> m_bytes;
};
