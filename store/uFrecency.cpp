#include "uFrecency.h"

#include <algorithm>
#include <cmath>

double FrecencyOf(qint64 starts, qint64 startedAt, qint64 now)
{
    const double age = static_cast<double>(std::max<qint64>(0, now - startedAt));
    return static_cast<double>(starts) *
           std::exp2(-age / static_cast<double>(FrecencyHalfLifeSeconds));
}
