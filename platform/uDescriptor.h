/*
 * Owns one POSIX descriptor and closes it on destruction. Moves hand ownership over, and copies
 * are not allowed.
 */
#pragma once

#include <unistd.h>
#include <utility>

// An open file descriptor, closed when it goes.
class TDescriptor {
public:
    explicit TDescriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~TDescriptor()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    TDescriptor(TDescriptor&& other) noexcept
        : m_fd(other.Release())
    {
    }
    // Swapping gives this object's old descriptor to `other`, which closes it when it goes.
    TDescriptor& operator=(TDescriptor&& other) noexcept
    {
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int Get() const { return m_fd; }
    int Release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};
