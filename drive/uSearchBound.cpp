/*
 * Counts a search's steps and file tests against a test limit, a deadline and an optional stop
 * flag. Once any of them is hit, m_reached stays set and both checks refuse from then on.
 */
#include "uSearchBound.h"

namespace {

// Steps between looks at the clock: a step costs far less than reading it.
constexpr qsizetype StepsPerClockReading = 256;

} // namespace

TSearchBound::TSearchBound(qsizetype fileTests, std::chrono::milliseconds time,
                           const std::atomic<bool>* stop)
    : m_fileTestLimit(fileTests)
    , m_deadline(std::chrono::steady_clock::now() + time)
    , m_stop(stop)
{
}

bool TSearchBound::MayStep()
{
    ++m_steps;
    return GoesOn(m_steps % StepsPerClockReading == 0);
}

bool TSearchBound::MayTestFile()
{
    // The limit is checked before the test is counted: with a limit of 3, calls one to three pass
    // and the fourth refuses.
    if (m_fileTests >= m_fileTestLimit)
        m_reached = true;
    if (!GoesOn(true))
        return false;
    ++m_fileTests;
    return true;
}

bool TSearchBound::GoesOn(bool readClock)
{
    if (!m_reached) {
        m_reached = (m_stop && m_stop->load(std::memory_order_relaxed)) ||
                    (readClock && std::chrono::steady_clock::now() >= m_deadline);
    }
    return !m_reached;
}
