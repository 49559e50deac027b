#pragma once

#include "uByteSource.h"

#include <QFile>

// Reads an open file on demand: a reader needs only a few small pieces of a file that may be
// hundreds of megabytes long on a slow stick.
class TFileBytes : public IByteSource {
public:
    explicit TFileBytes(QFile& file)
        : m_file(file)
    {
    }
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override;

private:
    QFile& m_file;
};
