/*
 * Shell-level helpers for package tests. Arguments are single-quoted and commands run through
 * std::system. The writer script reads its description from a file placed beside the output
 * directory. inspect runs vq-inspect into a temporary folder, then feeds any report to a
 * caller-supplied Python script whose output becomes the summary.
 */
#include "VqPackRunner.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace vqpack {

std::string quoted(const std::string& text)
{
    std::string result = "'";
    for (const char c : text) {
        // A single quote closes the quoting, adds an escaped quote and reopens it: it's becomes
        // 'it'\''s'.
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

int runCommand(const std::string& command)
{
    const int status = std::system(command.c_str());
    // A command killed by a signal, or one that otherwise does not exit normally, reports -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int run(const std::filesystem::path& outDir, const std::string& description, const std::string& options)
{
    // For outDir /tmp/a/game the description goes to /tmp/a/game.json and the writer's standard
    // error goes to /tmp/a/game.log.
    const std::filesystem::path descriptionFile = outDir.parent_path() / (outDir.filename().string() + ".json");
    std::filesystem::create_directories(outDir.parent_path());
    std::ofstream(descriptionFile) << description;
    const std::string command = quoted(VQ_PYTHON) + " " + quoted(VQ_SOURCE_DIR "/tools/vqpack/vqpack.py") + " " +
                                quoted(descriptionFile.string()) + " " + quoted(outDir.string()) + " " + options +
                                " 2>" + quoted(outDir.string() + ".log");
    return runCommand(command);
}

std::vector<unsigned char> readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string readText(const std::filesystem::path& file)
{
    const auto bytes = readBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

InspectRun inspect(const std::string& arguments, const std::string& summaryScript)
{
    TempDir outputs;
    const std::filesystem::path out = outputs.path() / "out.json";
    const std::filesystem::path errors = outputs.path() / "errors.txt";
    const std::filesystem::path summary = outputs.path() / "summary.txt";
    InspectRun run;
    run.status = runCommand(quoted(VQ_BINARY_DIR "/tools/inspect/vq-inspect") + " " + arguments + " >" +
                            quoted(out.string()) + " 2>" + quoted(errors.string()));
    run.errors = readText(errors);
    // The shell creates the output file before the command starts, so an empty file means no
    // report, even when vq-inspect could not run.
    run.reported = std::filesystem::file_size(out) > 0;
    if (run.reported) {
        const std::filesystem::path script = outputs.write("summary.py", summaryScript);
        EXPECT_EQ(runCommand(quoted(VQ_PYTHON) + " " + quoted(script.string()) + " " + quoted(out.string()) + " >" +
                             quoted(summary.string())),
                  0)
            << "not JSON: " << readText(out);
        run.summary = readText(summary);
    }
    return run;
}

} // namespace vqpack
