// The demo game (tools/demo): the package writer packs it, and the package inspector
// loads every model it describes, completely and without an error.
#include "VqPackRunner.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs a shell command and gives its exit code, or -1 when the process did not exit normally, such
// as when a signal ended it.
int run(const std::string& command)
{
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string readText(const fs::path& file)
{
    // Reads the whole file into one string, used for the inspector's errors and for the summary.
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Prints the report's mode, percent and last error, then "same" when the loaded model
// ids are exactly the described ones (else both lists).
constexpr char kCompare[] = R"(
import json, sys
report = json.load(open(sys.argv[1], encoding="utf-8"))
description = json.load(open(sys.argv[2], encoding="utf-8"))
print(report["mode"], report["percent"], json.dumps(report["lastError"]))
loaded = sorted(int(model["dictionary"]["id"]) for model in report["models"])
described = sorted(model["id"] for models in description["models"].values() for model in models)
print("same" if loaded == described else f"loaded {loaded} described {described}")
)";

TEST(DemoGame, PacksAndLoadsCompletely)
{
    TempDir dir;
    const fs::path game = dir.path() / "demo";
    const fs::path description = VQ_SOURCE_DIR "/tools/demo/demo.json";
    // The package writer runs under VQ_PYTHON on the demo description, writing the game into the
    // temporary directory with --package; the next check expects data/data.pkg there.
    ASSERT_EQ(run(vqpack::quoted(VQ_PYTHON) + " " + vqpack::quoted(VQ_SOURCE_DIR "/tools/vqpack/vqpack.py") + " " +
                  vqpack::quoted(description.string()) + " " + vqpack::quoted(game.string()) + " --package"),
              0);
    EXPECT_TRUE(fs::exists(game / "data" / "data.pkg"));
    EXPECT_TRUE(fs::exists(game / "data" / "fonts" / "demo_0.png")) << "the font's page beside its .fnt";

    const fs::path report = dir.path() / "report.json";
    const fs::path errors = dir.path() / "errors.txt";
    // The inspector's stdout goes to the report file and its stderr to the errors file; on a
    // non-zero exit the errors are shown with the failure.
    ASSERT_EQ(run(vqpack::quoted(VQ_BINARY_DIR "/tools/inspect/vq-inspect") + " " + vqpack::quoted(game.string()) +
                  " >" + vqpack::quoted(report.string()) + " 2>" + vqpack::quoted(errors.string())),
              0)
        << readText(errors);

    // The comparison script is written into the temporary directory and run on the report and the
    // description.
    const fs::path script = dir.write("compare.py", kCompare);
    const fs::path summary = dir.path() / "summary.txt";
    ASSERT_EQ(run(vqpack::quoted(VQ_PYTHON) + " " + vqpack::quoted(script.string()) + " " +
                  vqpack::quoted(report.string()) + " " + vqpack::quoted(description.string()) + " >" +
                  vqpack::quoted(summary.string())),
              0);
    // Expected: mode "package", percent 100 and lastError printed by json.dumps as the empty JSON
    // string "", then "same" because the sorted loaded ids equal the sorted described ids.
    EXPECT_EQ(readText(summary), "package 100 \"\"\nsame\n");
}

} // namespace
