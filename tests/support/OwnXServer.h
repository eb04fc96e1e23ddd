// An X server of a test's own (Xvfb on a free display number), for tests that must not
// share the display other tests use: one that runs a window manager on it, or kills it.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

// Starts `argv` with its output thrown away; `closeInChild` (a descriptor of ours the
// program must not keep) is closed in it. The process id, or -1.
pid_t spawnQuiet(const std::vector<std::string>& argv, int closeInChild = -1);

// Ends a process `spawnQuiet` started and waits for it; -1 does nothing.
void stopSpawned(pid_t& pid);

class OwnXServer {
public:
    // Waits (up to 10 s) until the server accepts clients.
    explicit OwnXServer(const std::string& screenSize = "1280x1024x24");
    ~OwnXServer();
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    pid_t pid() const { return m_pid; }
    // ":<number>", or empty when the server did not start.
    std::string display() const { return m_number ? ":" + *m_number : std::string(); }

private:
    pid_t m_pid = -1;
    std::optional<std::string> m_number;
};
