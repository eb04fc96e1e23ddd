/*
 * Forks a child that runs a test body with standard error in a file of a temporary folder. The
 * parent polls the child's status every 20 ms up to a deadline, kills it when late, then reads the
 * file back.
 */
#include "ChildProcess.h"

#include "TempDir.h"
#include "VqPackRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

[[noreturn]] void runChild(const std::function<int()>& body, const std::string& errFile)
{
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // If the file cannot replace standard error, the child ends with 125 before body runs.
    if (err < 0 || ::dup2(err, STDERR_FILENO) < 0) {
        ::_exit(125);
    }
    ::close(err);
    // std::exit, unlike _exit, runs exit handlers and flushes streams, as a return from main
    // would.
    std::exit(body());
}

// The wait status of `child`, killed once `patience` has run out.
int waitStatus(pid_t child, std::chrono::seconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    int status = 0;
    // A result of 0 means the child is still running.
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return status;
}

} // namespace

ChildOutcome runInChild(const std::function<int()>& body, std::chrono::seconds patience)
{
    const TempDir dir;
    const std::string errFile = (dir.path() / "err").string();
    // Nothing buffered before the fork is written twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        runChild(body, errFile);
    }
    ChildOutcome outcome;
    if (child < 0) {
        outcome.err = "fork failed";
        return outcome;
    }
    const int status = waitStatus(child, patience);
    outcome.exited = WIFEXITED(status);
    // A child killed at the deadline reports exited false with the signal number of SIGKILL.
    outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    outcome.err = vqpack::readText(errFile);
    return outcome;
}
