// vq-inspect GAME_DIR: the exit status, the error on standard error and the JSON on
// standard output (checked by Python's own JSON reader) for good and broken games.
#include "LoadingTestSupport.h"

#include "model/VqKeysPack.h"

#include <cstdlib>

namespace loading_test {
namespace {

// Holds one run of the tool: its exit status, its standard error, and its standard output as
// lines.
struct InspectRun {
    int status = -1;
    std::string errors;
    // mode, percent, lastError (JSON), the model ids, the SDK model 10's "SdkId" (JSON)
    std::vector<std::string> summary;
};

// A Python script run on the tool's JSON output. Its five prints become the five summary lines, in
// the order of the summary field. Ids are strings in the JSON, so model 10 is matched as "10".
constexpr char kSummary[] = R"(
import json, sys
report = json.load(open(sys.argv[1], encoding="utf-8"))
print(report["mode"]); print(report["percent"]); print(json.dumps(report["lastError"]))
print(" ".join(model["dictionary"]["id"] for model in report["models"]))
print(json.dumps([m["dictionary"].get("SdkId", {}).get("value") for m in report["models"] if m["dictionary"]["id"] == "10"]))
)";

// Splits the script's output into lines without their line endings.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

InspectRun inspect(const std::string& arguments)
{
    const vqpack::InspectRun report = vqpack::inspect(arguments, kSummary);
    // The status and errors pass through unchanged, and the summary output becomes lines.
    return {report.status, report.errors, linesOf(report.summary)};
}

InspectRun inspect(const GameFolder& folder)
{
    // The game path is passed as one quoted argument.
    return inspect(vqpack::quoted(folder.game().string()));
}

TEST(VqInspect, PrintsTheWholeModelOfAGoodGameAndExitsZero)
{
    // Runs once on a plain game folder and once with the writer's "--package" option, which should
    // switch the reported mode to "package".
    for (const char* writerOptions : {"", "--package"}) {
        SCOPED_TRACE(writerOptions);
        GameFolder folder(sdkGame(), writerOptions);
        const InspectRun run = inspect(folder);

        EXPECT_EQ(run.status, 0) << run.errors;
        // A full load reports 100 percent, an empty last error and all five ids, with the settings
        // first.
        EXPECT_EQ(run.summary, (std::vector<std::string>{*writerOptions ? "package" : "directory", "100", "\"\"",
                                                         "1 10 11 12 13", "[\"ten\"]"}));
    }
}

TEST(VqInspect, ABrokenGameExitsOneWithTheErrorAndTheModelsLoadedBeforeIt)
{
    const struct {
        const char* what;
        std::function<void(const GameFolder&)> damage;
        std::string error;
        std::string mode;
        std::string lastError;
        std::string ids;
    } cases[] = {
        {"a truncated third entry",
         [](const GameFolder& f) {
             // Cuts the last byte from file 2, which holds models 12 and 13.
             const std::string name = "VqModelSdk.2.attributes.pack";
             f.write(name, f.read(name).substr(0, f.read(name).size() - 1));
             // Repacks the archive with entries in this order. The expected ids "1 12" show the
             // load stopping inside the third entry, after model 12 and before "VqModelSdk.0" is
             // read.
             f.pack({"Keys.pack", "VqModelGeneralSettings.0.attributes.pack", name, "VqModelSdk.0.attributes.pack"});
         },
         "vq-inspect: Unable to load the model file VqModelSdk.2.attributes.pack: bad data at byte ", "package", "\"\"",
         "1 12"},
        {"a data.pkg of random bytes", [](const GameFolder& f) { f.write("data.pkg", std::string(4096, '\xa5')); },
         "vq-inspect: Unable to open the archive Bad archive", "package", "\"\"", ""},
        {"no Keys.pack", [](const GameFolder& f) { f.remove("Keys.pack"); }, "vq-inspect: Failed to load keys",
         "directory", "\"Failed to load keys\"", ""},
    };
    // Each case damages a fresh game, and the summary still has five lines, since the tool prints
    // a report even when it exits with 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameFolder folder(sdkGame());
        c.damage(folder);
        const InspectRun run = inspect(folder);

        EXPECT_EQ(run.status, 1);
        // Only a prefix of the message is matched, since the text after it can vary.
        EXPECT_NE(run.errors.find(c.error), std::string::npos) << run.errors;
        ASSERT_EQ(run.summary.size(), 5u);
        EXPECT_EQ(run.summary[0], c.mode);
        EXPECT_EQ(run.summary[2], c.lastError);
        EXPECT_EQ(run.summary[3], c.ids);
    }
}

TEST(VqInspect, TextThatIsNotUtf8BecomesValidJson)
{
    GameFolder folder(sdkGame());
    // Keys.pack is descrambled with the user id from sdkGame. Its names in order give each key's
    // index, and a missing name would give names.size().
    const auto names = readKeyIndex(descrambleKeys(vqpack::readBytes(folder.dataFile("Keys.pack")), "loader-test"));
    const auto index = [&](const std::string& name) {
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> packer(buffer);
    // Hand-writes model 10's record with the key indices this game uses, so the loader accepts it
    // as a normal attributes record.
    packer.pack_map(3).pack(index("id")).pack(10u).pack(index("Class Name")).pack(std::string("VqModelSdk"));
    // The value mixes bytes that are not valid UTF-8 with a control character and a quote, all of
    // which JSON must escape.
    packer.pack(index("SdkId")).pack_map(1).pack(index("value")).pack(std::string("a\xff\x01\"b\xe2\x82"));
    // Replaces file 0, the file that holds model 10, with this record.
    folder.write("VqModelSdk.0.attributes.pack", std::string(buffer.data(), buffer.size()));
    const InspectRun run = inspect(folder);

    EXPECT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.summary.size(), 5u);
    // A stray byte and a cut-off sequence become one replacement character each.
    EXPECT_EQ(run.summary[4], R"(["a\ufffd\u0001\"b\ufffd"])");
}

TEST(VqInspect, AWrongCommandLineExitsTwo)
{
    // No game folder and two arguments both count as a wrong command line.
    EXPECT_EQ(inspect("").status, 2);
    EXPECT_EQ(inspect("one two").status, 2);
}

} // namespace
} // namespace loading_test
