/*
 * Starts this same executable again as a child and reads back the nanosecond stamps the child
 * wrote to a file. runStampedChild takes the spawn stamp itself, the child adds its own through
 * writeStamps, and millisecondsBetween turns neighbouring stamps into durations. Parent and child
 * both stamp from the steady clock, so their values compare.
 */
#include "FreshProcess.h"

#include "BenchRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>

extern char** environ;

namespace vqbench {

long long nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

void writeStamps(const std::filesystem::path& out, const std::vector<long long>& stamps)
{
    std::ofstream file(out);
    for (const long long stamp : stamps) {
        file << stamp << '\n';
    }
}

std::vector<long long> runStampedChild(const std::vector<std::string>& arguments, const std::filesystem::path& out)
{
    // The path is static, so /proc/self/exe is resolved once per process.
    static const std::string self = std::filesystem::canonical("/proc/self/exe").string();
    std::vector<char*> argv{const_cast<char*>(self.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // The old file goes first, so a child that writes nothing cannot leave a previous child's
    // stamps to be read.
    std::filesystem::remove(out);
    // The stamp is taken before posix_spawn, so process creation and loading count toward the
    // first duration.
    const long long spawned = nowNs();
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // A failed spawn, an abnormal exit or a nonzero status all give an empty result.
    if (failed != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return {};
    }
    std::ifstream file(out);
    std::vector<long long> stamps{spawned};
    for (long long stamp = 0; file >> stamp;) {
        stamps.push_back(stamp);
    }
    // If only the spawn stamp is there, the child wrote nothing readable, and the result is empty.
    // A child that writes two stamps gives three values.
    return stamps.size() > 1 ? stamps : std::vector<long long>{};
}

std::vector<double> millisecondsBetween(const std::vector<long long>& stamps)
{
    std::vector<double> parts;
    for (std::size_t i = 1; i < stamps.size(); ++i) {
        // For example, {0, 2500000, 4000000} gives {2.5, 1.5}.
        parts.push_back(static_cast<double>(stamps[i] - stamps[i - 1]) / 1e6);
    }
    return parts;
}

} // namespace vqbench
