// Runs the package writer (tools/vqpack) on a description text and reads what it wrote,
// so the package tests exercise the reader against an independent writer.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vqpack {

// `text` quoted for the shell.
std::string quoted(const std::string& text);

// Writes `description` beside OUT_DIR and runs the writer; returns its exit status.
int run(const std::filesystem::path& outDir, const std::string& description, const std::string& options = "");

std::vector<unsigned char> readBytes(const std::filesystem::path& file);
std::string readText(const std::filesystem::path& file);

} // namespace vqpack
