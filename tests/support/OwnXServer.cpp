/*
 * Starts Xvfb with its output discarded, reads the display number it reports through a pipe, and
 * stops it again. The constructor hands the pipe's write end to Xvfb through -displayfd and closes
 * its own copy. readLine then waits for the number or gives up. The destructor terminates and
 * reaps the process through stopSpawned.
 */
#include "OwnXServer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

extern char** environ;

namespace {

constexpr int kServerStartMs = 10000;

// The display number, which Xvfb writes and ends with a line feed once it accepts clients.
std::optional<std::string> readLine(int fd)
{
    std::string line;
    pollfd wait{fd, POLLIN, 0};
    char c = 0;
    // Each byte waits up to kServerStartMs in poll; a timeout, a read error or end of file ends
    // the loop with no number.
    while (::poll(&wait, 1, kServerStartMs) > 0 && ::read(fd, &c, 1) == 1) {
        if (c == '\n') {
            // An empty line counts as no number.
            return line.empty() ? std::nullopt : std::optional<std::string>(line);
        }
        line += c;
    }
    return std::nullopt;
}

} // namespace

pid_t spawnQuiet(const std::vector<std::string>& argv, int closeInChild)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // Here that is the pipe's read end, so only this process holds it.
    if (closeInChild >= 0) {
        posix_spawn_file_actions_addclose(&actions, closeInChild);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = -1;
    // The argument pointers point into argv's strings, which outlive the call; any spawn failure
    // yields -1.
    if (::posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

void stopSpawned(pid_t& pid)
{
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        // Reset, so a second call, such as the destructor's, does nothing.
        pid = -1;
    }
}

OwnXServer::OwnXServer(const std::string& screenSize)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        // On pipe failure m_pid stays -1 and m_number empty, so display() returns an empty string.
        return;
    }
    // Without -noreset the server starts afresh whenever its last client leaves, and a
    // client connecting meanwhile is refused.
    m_pid = spawnQuiet({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screenSize, "-nolisten", "tcp",
                        "-noreset"},
                       fds[0]);
    ::close(fds[1]);
    // Our write end is already closed, so if Xvfb exits without writing, readLine sees end of file
    // instead of waiting out the timeout.
    m_number = readLine(fds[0]);
    ::close(fds[0]);
}

OwnXServer::~OwnXServer()
{
    stopSpawned(m_pid);
}
