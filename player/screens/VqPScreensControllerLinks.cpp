// Following the screen graph's links: the node of the current world or menu, where its
// links lead, and how each move changes the world, the history and its cursor.
#include "screens/VqPScreensController.h"

#include "catalogue/nodes/VqNodeScene.h"
#include "catalogue/nodes/VqNodeUI.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "model/VqModelController.h"

#include <memory>

namespace {

// The first node of exactly class T whose screen has this "Key"; nodes without a
// screen are passed over.
template <class T>
std::shared_ptr<T> nodeShowing(const std::string& key)
{
    for (const std::shared_ptr<T>& node : VqModelController::sharedInstance()->getModels<T>()) {
        const std::shared_ptr<VqModelScreen> screen = node->screen();
        if (screen && screen->key() == key) {
            return node;
        }
    }
    return nullptr;
}

// The node a link leads to. Only a follower that reaches an attribute of a node that
// shows a screen is a link.
std::shared_ptr<VqNode> linkTarget(const VqBaseAttribute* link)
{
    const VqBaseAttribute* followed = link != nullptr ? link->followedAttribute() : nullptr;
    if (followed == nullptr || followed->model() == nullptr) {
        return nullptr;
    }
    std::shared_ptr<VqNode> node = modelKindCast<VqNode>(followed->model()->sharedSelf());
    return node && node->screen() ? node : nullptr;
}

// The "Key" of the world a link leads to: a world node showing a game-field screen;
// empty otherwise.
std::string worldKeyOf(const VqBaseAttribute* link)
{
    const std::shared_ptr<VqNode> target = linkTarget(link);
    if (!modelCast<VqNodeScene>(target) || !modelKindCast<VqModelScreenScene>(target->screen())) {
        return {};
    }
    return target->screen()->key();
}

// The "Key" of the menu a link leads to; empty when it leads to no menu node.
std::string menuKeyOf(const VqBaseAttribute* link)
{
    const std::shared_ptr<VqNode> target = linkTarget(link);
    return modelKindCast<VqNodeUI>(target) ? target->screen()->key() : std::string();
}

// The "Key" of the screen at the end of a link of any kind; empty without one.
std::string screenKeyOf(const VqBaseAttribute* link)
{
    const std::shared_ptr<VqNode> target = linkTarget(link);
    return target ? target->screen()->key() : std::string();
}

} // namespace

VqBaseAttribute* VqPScreensController::sceneNodeAttribute(const std::string& name) const
{
    if (m_currentScreenName.empty()) {
        return nullptr;
    }
    const std::shared_ptr<VqNodeScene> node = nodeShowing<VqNodeScene>(m_currentScreenName);
    return node ? node->attribute(name) : nullptr;
}

// The start node comes first: it is the one that shows the loading screen.
VqBaseAttribute* VqPScreensController::uiNodeAttribute(const std::string& name) const
{
    if (cursorAtEnd()) {
        return nullptr;
    }
    const std::string key = currentUiScreenName();
    std::shared_ptr<VqNodeUI> node = nodeShowing<VqNodeUIStart>(key);
    if (!node) {
        node = nodeShowing<VqNodeUI>(key);
    }
    return node ? node->attribute(name) : nullptr;
}

std::string VqPScreensController::worldUiKey() const
{
    return screenKeyOf(sceneNodeAttribute("UI"));
}

bool VqPScreensController::openScreen(const std::string& linkName, bool fromMenu, int scoreMode)
{
    const std::string world = worldKeyOf(fromMenu ? uiNodeAttribute(linkName) : sceneNodeAttribute(linkName));
    if (world.empty()) {
        return false;
    }
    settleScores(scoreMode);
    enterWorld(world);
    return true;
}

void VqPScreensController::setCurrentScreen(const std::string& name)
{
    enterWorld(name);
}

void VqPScreensController::enterWorld(const std::string& name)
{
    m_currentScreenName = name;
    clearHistory();
    if (const std::string menu = worldUiKey(); !menu.empty()) {
        pushMenu(menu);
    }
    leaveScene();
}

bool VqPScreensController::openScene(const std::string& linkName, bool fromWorld)
{
    const std::string menu = menuKeyOf(fromWorld ? sceneNodeAttribute(linkName) : uiNodeAttribute(linkName));
    if (menu.empty()) {
        return false;
    }
    // The start screen is never a place to go back to.
    if (currentUiScreenName() == "VqPScreenStart") {
        clearHistory();
    }
    eraseAfterCursor();
    pushMenu(menu);
    // Over a world the field shows the new menu as its overlay itself.
    if (m_currentScreenName.empty()) {
        leaveScene();
    }
    return true;
}

bool VqPScreensController::popHistory()
{
    if (m_historyCursor == 0) {
        return false;
    }
    --m_historyCursor;
    if (m_currentScreenName.empty()) {
        leaveScene();
    }
    return true;
}

int VqPScreensController::setScreens(const std::string& worldName, const std::string& menuName, int scoreMode)
{
    if (worldName == m_currentScreenName && menuName == currentUiScreenName()) {
        return 0;
    }
    if (worldName.empty()) {
        return leaveWorldForMenu(menuName, scoreMode);
    }
    bool changed = false;
    if (worldName != m_currentScreenName) {
        settleScores(scoreMode);
        m_currentScreenName = worldName;
        clearHistory();
        leaveScene();
        changed = true;
    }
    if (!menuName.empty()) {
        eraseAfterCursor();
        pushMenu(menuName);
        changed = true;
    } else {
        changed = showWorldUi() || changed;
    }
    if (!changed) {
        return 0;
    }
    return m_currentScene != nullptr ? 2 : 1;
}

int VqPScreensController::leaveWorldForMenu(const std::string& menuName, int scoreMode)
{
    if (menuName.empty()) {
        return 0;
    }
    if (!m_currentScreenName.empty()) {
        clearHistory();
    }
    settleScores(scoreMode);
    m_currentScreenName.clear();
    pushMenu(menuName);
    leaveScene();
    return 1;
}

// At the end the cursor reads as no menu, so a world without a "UI" link has nothing to
// change there.
bool VqPScreensController::showWorldUi()
{
    const std::string menu = worldUiKey();
    if (menu == currentUiScreenName()) {
        return false;
    }
    if (menu.empty()) {
        clearHistory();
    } else {
        eraseAfterCursor();
        pushMenu(menu);
    }
    return true;
}

bool VqPScreensController::returnToWorldUi()
{
    const std::string menu = worldUiKey();
    if (menu.empty()) {
        return false;
    }
    clearHistory();
    pushMenu(menu);
    return true;
}
