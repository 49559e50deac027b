#pragma once

#include "uDescriptor.h"
#include "uResult.h"

#include <QString>

#include <cstdint>

// Why no sealed copy was made.
enum class TCopyRefusal {
    EndsEarly,     // the file holds fewer bytes than asked for
    SystemRefused, // the system refused a step (Error)
};

struct TCopyFailure {
    TCopyRefusal Refusal = TCopyRefusal::SystemRefused;
    int Error = 0;

    bool operator==(const TCopyFailure&) const = default;
};

// A copy in memory of the first `size` bytes of a file, sealed so that nothing can change it
// any more: what the system runs when the file itself may not be executed. Programs started
// later do not inherit it (close-on-exec).
TResult<TDescriptor, TCopyFailure> SealedCopy(const QString& path, std::uint64_t size);
