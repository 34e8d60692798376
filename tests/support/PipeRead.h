#pragma once
// Reads exactly `size` bytes from a pipe (a killed child's reports), retrying
// on EINTR. False at the end of the pipe or on an error before all arrived.
#include <unistd.h>

#include <cerrno>
#include <cstddef>

inline bool ReadExactly(int fd, void* out, size_t size) {
    auto* p = static_cast<char*>(out);
    size_t got = 0;
    while (got < size) {
        ssize_t n = ::read(fd, p + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}
