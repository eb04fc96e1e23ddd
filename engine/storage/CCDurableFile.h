// Small files that must survive a crash or power loss whole: a replacing write that
// never leaves a torn file, and a bounded read that tells a missing file from an
// unreadable one. POSIX only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// Writes `bytes` to "<path>.tmp", syncs it, renames it over `path` and syncs the
// folder, so `path` holds either its old or its new content at every moment.
// Logs and answers false on failure; `path` is then untouched.
bool ccWriteFileDurably(const std::filesystem::path& path, std::string_view bytes);

struct CCFileRead {
    enum class Status { Missing, Unreadable, Read };
    Status status = Status::Missing;
    std::string bytes;
};

// The whole file when it is a regular file of at most `maxBytes`; larger files,
// folders and read errors are Unreadable.
CCFileRead ccReadSmallFile(const std::filesystem::path& path, std::uintmax_t maxBytes);
