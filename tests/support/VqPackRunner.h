// Runs the package writer (tools/vqpack) on a description text and reads what it wrote,
// so the package tests exercise the reader against an independent writer; runs vq-inspect
// on what the player would load.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vqpack {

// `text` quoted for the shell.
std::string quoted(const std::string& text);

// A shell command's exit status, -1 when it did not exit.
int runCommand(const std::string& command);

// Writes `description` beside OUT_DIR and runs the writer; returns its exit status.
int run(const std::filesystem::path& outDir, const std::string& description, const std::string& options = "");

std::vector<unsigned char> readBytes(const std::filesystem::path& file);
std::string readText(const std::filesystem::path& file);

// What vq-inspect did: its exit status, its standard error, and what the Python script
// given to `inspect` printed for its JSON report (the report is the script's argv[1]).
struct InspectRun {
    int status = -1;
    std::string errors;
    bool reported = false; // standard output held a report
    std::string summary;
};

// Runs vq-inspect with `arguments` (already quoted) and `summaryScript` on its report; a
// report the script cannot read fails the calling test.
InspectRun inspect(const std::string& arguments, const std::string& summaryScript);

} // namespace vqpack
