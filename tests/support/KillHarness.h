#pragma once
// One way to kill a working process at a random moment: the child runs a body
// that reports its progress as fixed-size records over a pipe and never
// returns; the parent reads reports until it has seen enough, waits a seeded
// little longer, sends SIGKILL, checks the child died of it, and hands over
// the reports still in the pipe (written before the kill) too.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "tests/support/PipeRead.h"

namespace killtest {

// Writes one report to the pipe; in the child, where a failure ends the child.
template <class Report>
void Send(int fd, const Report& report) {
    if (::write(fd, &report, sizeof report) != static_cast<ssize_t>(sizeof report)) ::_exit(4);
}

// Forks; the child runs child(writeEnd) and must end in _exit (or wait to be
// killed). The parent passes each report to take until take returns false or
// the pipe ends, spins a random [0, maxSpin) iterations from rng, kills the
// child, then passes every report left in the pipe to drain. Test failures
// (ASSERT) are reported in the parent as usual.
template <class Report>
void RunAndKill(const std::function<void(int)>& child, const std::function<bool(const Report&)>& take,
                const std::function<void(const Report&)>& drain, std::mt19937& rng, int maxSpin) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::close(fds[0]);
        child(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    Report r{};
    while (ReadExactly(fds[0], &r, sizeof r) && take(r)) {
    }
    volatile int sink = 0;
    for (int spin = std::uniform_int_distribution<int>(0, maxSpin)(rng); spin > 0; --spin) sink = spin;
    (void)sink;
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended early: " << status;
    while (ReadExactly(fds[0], &r, sizeof r)) drain(r);
    ::close(fds[0]);
}

}  // namespace killtest
