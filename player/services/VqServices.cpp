/*
 * Holds the lazily made VqServices singleton, logs screen and scene transitions, and turns a
 * configured score type name into a reported value. reportScore looks the general settings' score
 * type up in a name table: session kinds sum every world's session value, while best and total
 * kinds read the global record. Fullscreen and exit are posted to the window as messages rather
 * than done inline.
 */
#include "services/VqServices.h"

#include "catalogue/settings/VqModelGeneralSettings.h"
#include "services/VqLog.h"
#include "services/VqScoreStore.h"

#include "platform/CCEGLView.h"

#include <cstdio>
#include <memory>
#include <string_view>

namespace {

std::unique_ptr<VqServices>& sharedServices()
{
    // Owned here so purgeSharedInstance can destroy it; the next sharedInstance call makes a fresh
    // one.
    static std::unique_ptr<VqServices> services;
    return services;
}

// A best or total value of the global record.
template <typename Cell>
float globalValue(Cell ScoreRecord::*measure, bool best)
{
    // find rather than operator[], so asking never adds a global record; a missing one reads as 0.
    const auto found = scoreTable().find("");
    if (found == scoreTable().end()) {
        return 0.0f;
    }
    const auto& cell = found->second.*measure;
    return static_cast<float>(best ? cell.best : cell.total);
}

struct ScoreKind {
    std::string_view name;
    float (*value)();
};

// In the order the names are tried.
constexpr ScoreKind kScoreKinds[] = {
    {"Session Distance", [] { return totalScoreDistance(); }},
    {"Session Coins", [] { return static_cast<float>(totalScoreCoins()); }},
    {"Session Points", [] { return static_cast<float>(totalScorePoints()); }},
    {"Best Distance", [] { return globalValue(&ScoreRecord::distance, true); }},
    {"Best Coins", [] { return globalValue(&ScoreRecord::coins, true); }},
    {"Best Points", [] { return globalValue(&ScoreRecord::points, true); }},
    {"Total Distance", [] { return globalValue(&ScoreRecord::distance, false); }},
    {"Total Coins", [] { return globalValue(&ScoreRecord::coins, false); }},
    {"Total Points", [] { return globalValue(&ScoreRecord::points, false); }},
};

} // namespace

VqServices* VqServices::sharedInstance()
{
    std::unique_ptr<VqServices>& services = sharedServices();
    if (!services) {
        services = std::make_unique<VqServices>();
    }
    return services.get();
}

void VqServices::purgeSharedInstance()
{
    sharedServices().reset();
}

void VqServices::screenOnEnter(const std::string& nodeName)
{
    VqLog("[VqServices] Screen On Enter: %s", nodeName.c_str());
}

void VqServices::screenOnExit(const std::string& nodeName)
{
    VqLog("[VqServices] Screen On Exit: %s", nodeName.c_str());
}

void VqServices::sceneOnEnter(const std::string& sectionName)
{
    VqLog("[VqServices] Scene On Enter: %s", sectionName.c_str());
}

void VqServices::sceneOnExit(const std::string& sectionName)
{
    VqLog("[VqServices] Scene On Exit: %s", sectionName.c_str());
}

// No dialog can be shown, so nothing is kept for a later answer.
void VqServices::setCallback(const std::string&, CCObject* target, Answer answer)
{
    // Calls back at once with true; a null target or answer is ignored.
    if (target != nullptr && answer != nullptr) {
        (target->*answer)(true);
    }
}

void VqServices::reportScore()
{
    const std::string& scoreType = VqModelGeneralSettings::sharedInstance()->scoreType();
    // Cleared first, so a score type matching no name leaves no reported score.
    m_lastReportedScore.reset();
    for (const ScoreKind& kind : kScoreKinds) {
        // Names are compared exactly, so "best distance" matches nothing.
        if (kind.name == scoreType) {
            m_lastReportedScore = kind.value();
            return;
        }
    }
}

// The window's message hook saves the choice and switches the window.
void VqServices::setFullscreen(bool fullscreen)
{
    // The flag goes as the first message parameter: 1 for fullscreen, 0 for windowed.
    CCEGLView::postMessage(kCCMessageSwitchFullscreen, fullscreen ? 1 : 0, 0);
}

// The close is posted, so the caller's frame ends before the run loop stops.
void exitGame()
{
    VqLog("Exit");
    // Written and flushed before the close is posted.
    std::fputs("Doing exit...", stdout);
    std::fflush(stdout);
    CCEGLView::postMessage(kCCMessageClose, 0, 0);
}
