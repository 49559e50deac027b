#include "uFrecency.h"

#include <algorithm>
#include <cmath>
#include <limits>

qint64 StartsAdded(qint64 starts, qint64 more)
{
    constexpr qint64 Most = std::numeric_limits<qint64>::max();
    const qint64 counted = std::max<qint64>(0, starts);
    const qint64 added = std::max<qint64>(0, more);
    return added > Most - counted ? Most : counted + added;
}

double FrecencyOf(qint64 starts, qint64 startedAt, qint64 now)
{
    // In floating point: the dates of a hostile catalogue may lie further apart than qint64 holds.
    const double age = std::max(0.0, static_cast<double>(now) - static_cast<double>(startedAt));
    return static_cast<double>(StartsAdded(0, starts)) *
           std::exp2(-age / static_cast<double>(FrecencyHalfLifeSeconds));
}
