/*
 * Writes a small file so a crash leaves either the old or the new content, and reads a small file
 * whole. A write goes to "<path>.tmp" with writeAndSync (open, writeAll, fsync, close), is renamed
 * over the target, and then syncFolder syncs the folder so the rename itself is on disk. A read
 * separates a missing path from one that cannot be used, refusing folders and anything over the
 * caller's size limit.
 */
#include "storage/CCDurableFile.h"

#include "platform/CCEngineLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

bool writeAll(int fd, std::string_view bytes)
{
    // Loops because write may store fewer bytes than asked; each pass drops what was written and
    // retries the rest.
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // A signal that arrives before anything is written gives EINTR, which is retried rather
        // than treated as a failure.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A zero return counts as a failure too; without that check the loop could spin forever
        // without progress.
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool writeAndSync(const std::filesystem::path& path, std::string_view bytes)
{
    // O_TRUNC clears a ".tmp" left over from an earlier crashed write. The 0644 mode is still
    // narrowed by the process umask.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    // The result is taken before close so the descriptor is closed on every path. The fsync puts
    // the data on disk before the rename can make it visible.
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close can also report a deferred write error, so its result counts as well.
    return ::close(fd) == 0 && written;
}

// Makes the rename itself durable: without it a power loss may bring the old name back.
bool syncFolder(const std::filesystem::path& folder)
{
    // A bare file name has an empty parent, which means the current directory.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

bool ccWriteFileDurably(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // The temporary file sits beside the target, so rename replaces the target in one step. The
    // failing call leaves errno for the log line.
    if (!writeAndSync(temporary, bytes) || ::rename(temporary.c_str(), path.c_str()) != 0) {
        // Logs before unlink, so errno still describes the write or rename failure and not the
        // cleanup.
        ccEngineLog("cannot write %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    // By this point the new content is already in place, so a failed folder sync is only logged
    // and the call still answers true.
    if (!syncFolder(path.parent_path())) {
        ccEngineLog("cannot sync the folder of %s: %s", path.c_str(), std::strerror(errno));
    }
    return true;
}

CCFileRead ccReadSmallFile(const std::filesystem::path& path, std::uintmax_t maxBytes)
{
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Only "not found" means Missing. Any other status error falls through to file_size, which
    // fails too, giving Unreadable.
    if (status.type() == std::filesystem::file_type::not_found) {
        return {};
    }
    CCFileRead result{CCFileRead::Status::Unreadable, {}};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || !std::filesystem::is_regular_file(status) || size > maxBytes) {
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    result.bytes.resize(static_cast<std::size_t>(size));
    // gcount must match the size, so a file that shrank between file_size and read counts as
    // Unreadable.
    if (in.read(result.bytes.data(), static_cast<std::streamsize>(size)) && in.gcount() == static_cast<std::streamsize>(size)) {
        result.status = CCFileRead::Status::Read;
    }
    return result;
}
