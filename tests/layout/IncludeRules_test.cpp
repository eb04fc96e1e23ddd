// Which folder may include which: the engine knows nothing of the player, the model
// framework nothing of what builds on it, the catalogue reaches the run-time services only
// through its service hooks, scene objects reach the game field only through its services
// interface, the objects' shared base stays below the kinds of object, and only the entry point's folder uses the desktop glue. Read from the
// sources, so a new include that breaks a rule fails here with its file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = VQ_SOURCE_DIR;

struct Include {
    fs::path file;   // relative to the checkout
    int line = 0;
    std::string text;   // as written between the quotes
    fs::path target;    // the included file, relative to the checkout
};

// A quoted include names a file beside the includer, else one below engine/ or player/
// (the two include roots); angle-bracket includes are outside libraries.
fs::path resolve(const fs::path& includer, const std::string& text)
{
    for (const fs::path& base : {includer.parent_path(), kSource / "engine", kSource / "player"}) {
        const fs::path candidate = (base / text).lexically_normal();
        if (fs::exists(candidate)) {
            return candidate.lexically_relative(kSource);
        }
    }
    return fs::path(text);
}

std::vector<Include> includesBelow(const fs::path& folder)
{
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> includes;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
        const fs::path ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) {
            continue;
        }
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch match;
            if (std::regex_search(line, match, kInclude)) {
                includes.push_back({entry.path().lexically_relative(kSource), number, match[1],
                                    resolve(entry.path(), match[1])});
            }
        }
    }
    return includes;
}

bool isBelow(const fs::path& path, const std::string& folder)
{
    const std::string text = path.generic_string();
    return text.rfind(folder + "/", 0) == 0;
}

struct Rule {
    const char* folder;                    // whose includes are checked
    std::vector<std::string> forbidden;    // folders it must not include
    std::vector<std::string> allowed;      // files inside those folders that it may
};

// The log and the random helper sit in player/services but depend on nothing of the
// player: every layer may use them.
const std::vector<std::string> kLeafServices = {"player/services/VqLog.h", "player/services/VqRandom.h"};

const std::vector<Rule> kRules = {
    {"engine", {"player"}, {}},
    {"player/model", {"player/catalogue", "player/services", "player/objects", "player/screens", "player/desktop"},
     kLeafServices},
    {"player/catalogue", {"player/services", "player/objects", "player/screens", "player/desktop"}, kLeafServices},
    // Objects reach the game field through its services interface, never its header; the
    // field's small leaf types (settings, camera, visible origin, geometry, switch states,
    // the value ranges) they may name, and
    // widgets find the screen base they stand on, and the menu screen and the screens
    // controller, whose links and current screen the menu widgets follow.
    {"player/objects",
     {"player/screens", "player/desktop"},
     {"player/screens/VqPGameFieldServices.h", "player/screens/VqPGameplaySettings.h",
      "player/screens/VqPGameFieldCamera.h", "player/screens/VqVisibleOrigin.h", "player/screens/VqPScreen.h",
      "player/screens/VqPScreenUi.h", "player/screens/VqPScreensController.h",
      "player/screens/VqFieldGeometry.h", "player/screens/VqSwitchStates.h",
      "player/screens/VqGameplayValueRanges.h"}},
    // base/ holds what every object shares; the one place that knows every kind (the asset
    // factory) stands above the kind folders. Four kind headers base/ still names: the body
    // and the contacts ask whether an object is a character, and an animation builds and
    // restarts its image, text and particle frames.
    {"player/objects/base",
     {"player/objects/character", "player/objects/units", "player/objects/effects", "player/objects/powerups",
      "player/objects/field", "player/objects/widgets"},
     {"player/objects/character/VqPObjectAssetCharacter.h", "player/objects/effects/VqPObjectAssetParticles.h",
      "player/objects/widgets/VqPObjectImage.h", "player/objects/widgets/VqPObjectText.h"}},
};

std::vector<std::string> violationsOf(const Rule& rule)
{
    std::vector<std::string> violations;
    if (!fs::exists(kSource / rule.folder)) {
        return violations;
    }
    for (const Include& include : includesBelow(rule.folder)) {
        const std::string target = include.target.generic_string();
        bool broken = false;
        for (const std::string& forbidden : rule.forbidden) {
            broken = broken || isBelow(include.target, forbidden);
        }
        for (const std::string& allowed : rule.allowed) {
            broken = broken && target != allowed;
        }
        if (broken) {
            violations.push_back(include.file.generic_string() + ":" + std::to_string(include.line) + ": includes \"" +
                                 include.text + "\"");
        }
    }
    return violations;
}

TEST(IncludeRules, EachFolderIncludesOnlyWhatItMay)
{
    for (const Rule& rule : kRules) {
        SCOPED_TRACE(rule.folder);
        for (const std::string& violation : violationsOf(rule)) {
            ADD_FAILURE() << violation;
        }
    }
}

TEST(IncludeRules, OnlyTheEntryPointsFolderUsesTheDesktopGlue)
{
    for (const Include& include : includesBelow("player")) {
        if (isBelow(include.target, "player/desktop") && !isBelow(include.file, "player/desktop")) {
            ADD_FAILURE() << include.file.generic_string() << ":" << include.line << ": includes \"" << include.text
                          << "\"";
        }
    }
}

TEST(IncludeRules, IncludesResolveToTheFilesTheRulesLookAt)
{
    // The rules only mean something when includes resolve; a sample from each root.
    const auto includes = includesBelow("player/model");
    ASSERT_FALSE(includes.empty());
    bool reachesEngine = false;
    for (const Include& include : includesBelow("player")) {
        reachesEngine = reachesEngine || isBelow(include.target, "engine");
    }
    EXPECT_TRUE(reachesEngine);
    for (const Include& include : includes) {
        EXPECT_TRUE(fs::exists(kSource / include.target)) << include.file << " includes " << include.text;
    }
}

} // namespace
