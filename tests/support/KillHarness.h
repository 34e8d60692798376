#pragma once
// One way to kill a working process at a random moment: the child runs a body
// that reports its progress as fixed-size records over a pipe and never
// returns; the parent reads reports until it has seen enough, waits a seeded
// little longer, sends SIGKILL, checks the child died of it, and hands over
// the reports still in the pipe (written before the kill) too. A second helper
// runs a body in a child of its own and brings back the one record it sends
// (the start after the kill, in a process that has not run anything yet).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>
#include <random>

#include "tests/support/PipeRead.h"

namespace killtest {

// Writes one report to the pipe; in the child, where a failure ends the child.
template <class Report>
void Send(int fd, const Report& report) {
    if (::write(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) ::_exit(4);
}

// When the kill comes after the last report taken, and how long a quiet child is waited for.
struct KillMoment {
    int maxSpin = 0;         // a seeded spin of [0, maxSpin] iterations: within microseconds
    int maxSleepMicros = 0;  // then a seeded sleep of [0, maxSleepMicros] µs: within frames of play
    int quietMs = 0;         // a child that sends nothing for this long is killed all the same (0: never)
};

namespace detail {

struct Child {
    pid_t pid = -1;
    int fd = -1;  // the read end of the child's pipe
};

// Forks a child that runs body(writeEnd) and then _exits; -1 pid when the fork or the pipe fails.
inline Child Fork(const std::function<void(int)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return {};
    }
    if (pid == 0) {
        ::close(fds[0]);
        body(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    return {pid, fds[0]};
}

// One record, waiting at most timeoutMs for it to start (0: for ever); false at the end of the pipe.
inline bool ReadWithin(int fd, void* out, size_t size, int timeoutMs) {
    if (timeoutMs > 0) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, timeoutMs) <= 0) return false;
    }
    return ReadExactly(fd, out, size);
}

}  // namespace detail

// Forks; the child runs child(writeEnd) and must end in _exit (or wait to be
// killed). The parent passes each report to take until take returns false, the
// pipe ends or the child stays quiet too long; waits the seeded moment from rng,
// kills the child, then passes every report left in the pipe to drain. Test
// failures (ASSERT) are reported in the parent as usual.
template <class Report>
void RunAndKill(const std::function<void(int)>& child, const std::function<bool(const Report&)>& take,
                const std::function<void(const Report&)>& drain, std::mt19937& rng, KillMoment moment) {
    const detail::Child c = detail::Fork(child);
    ASSERT_GE(c.pid, 0) << "cannot fork the child";
    Report r{};
    while (detail::ReadWithin(c.fd, &r, sizeof r, moment.quietMs) && take(r)) {
    }
    if (moment.maxSpin > 0) {
        volatile int sink = 0;
        for (int spin = std::uniform_int_distribution<int>(0, moment.maxSpin)(rng); spin > 0; --spin)
            sink = spin;
        (void)sink;
    }
    if (moment.maxSleepMicros > 0)
        ::usleep(std::uniform_int_distribution<int>(0, moment.maxSleepMicros)(rng));
    ::kill(c.pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(c.pid, &status, 0), c.pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early: " << status;
    while (ReadExactly(c.fd, &r, sizeof r)) drain(r);
    ::close(c.fd);
}

// Forks; the child runs child(writeEnd), sends one Result and ends in _exit. The
// parent waits up to timeoutMs for it, kills a child that has not sent it, reaps
// the child and gives the result; nullopt (and a test failure) when none came.
template <class Result>
std::optional<Result> RunForResult(const std::function<void(int)>& child, int timeoutMs) {
    const detail::Child c = detail::Fork(child);
    if (c.pid < 0) {
        ADD_FAILURE() << "cannot fork the child";
        return std::nullopt;
    }
    Result out{};
    const bool got = detail::ReadWithin(c.fd, &out, sizeof out, timeoutMs);
    if (!got) ::kill(c.pid, SIGKILL);
    ::close(c.fd);
    int status = 0;
    if (::waitpid(c.pid, &status, 0) != c.pid) ADD_FAILURE() << "cannot reap the child";
    if (!got) {
        ADD_FAILURE() << "the child sent no result (status " << status << ")";
        return std::nullopt;
    }
    return out;
}

}  // namespace killtest
