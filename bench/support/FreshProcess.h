// Samples taken in fresh processes: the program runs itself again with a child flag, and
// the child writes time stamps (steady clock, shared by all processes) to a file, one
// per line, and ends.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vqbench {

// Nanoseconds on the steady clock.
long long nowNs();

// The child's side: its stamps, one per line, into `out`.
void writeStamps(const std::filesystem::path& out, const std::vector<long long>& stamps);

// This program, run again with `arguments` (its output dropped) and waited for. The
// stamps it wrote to `out`, after the stamp taken right before the spawn; empty when the
// child failed or wrote none.
std::vector<long long> runStampedChild(const std::vector<std::string>& arguments, const std::filesystem::path& out);

// The milliseconds between each stamp and the one before it.
std::vector<double> millisecondsBetween(const std::vector<long long>& stamps);

} // namespace vqbench
