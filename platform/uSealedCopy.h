#pragma once

#include "uDescriptor.h"

#include <QString>

#include <cstdint>

// A copy in memory of the first `size` bytes of a file, sealed so that nothing can change it
// any more: what the system runs when the file itself may not be executed. Programs started
// later do not inherit it (close-on-exec). On failure the descriptor is -1 and `why` says why.
TDescriptor SealedCopy(const QString& path, std::uint64_t size, QString* why);
