#pragma once

#include <QtGlobal>

#include <atomic>
#include <chrono>

// What a search of the drive's files may spend: a number of file tests and a time, and the stop
// of whoever waits for it. A stick can hold any number of shortcuts and folders, so a search
// ends when any of these is reached and offers what it found by then.
class TSearchBound {
public:
    static constexpr qsizetype DefaultFileTests = 100000;
    static constexpr std::chrono::milliseconds DefaultTime{3000};

    explicit TSearchBound(qsizetype fileTests = DefaultFileTests,
                          std::chrono::milliseconds time = DefaultTime,
                          const std::atomic<bool>* stop = nullptr);

    // Whether the search may take one more step (a look at what it already knows).
    bool MayStep();
    // Whether it may test one more file; the test counts against the bound.
    bool MayTestFile();

    bool Reached() const { return m_reached; }
    qsizetype Steps() const { return m_steps; }
    qsizetype FileTests() const { return m_fileTests; }

private:
    // Whether the bound is still not reached, with a look at the clock when readClock.
    bool GoesOn(bool readClock);

    qsizetype m_fileTestLimit;
    std::chrono::steady_clock::time_point m_deadline;
    const std::atomic<bool>* m_stop;
    qsizetype m_steps = 0;
    qsizetype m_fileTests = 0;
    bool m_reached = false;
};
