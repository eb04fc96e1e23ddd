#include "screens/VqPScreen.h"

#include "objects/widgets/VqPObjectButton.h"
#include "services/VqSound.h"
#include "services/VqSoundController.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/screens/VqModelScreen.h"

#include "audio/SimpleAudioEngine.h"
#include "base/CCArray.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"

#include <string_view>

namespace {

void collectButtons(const CCNode& node, std::string_view actionKey, std::vector<VqPObjectButton*>& found)
{
    const CCArray* children = node.getChildren();
    if (children == nullptr) {
        return;
    }
    for (CCObject* child : *children) {
        auto* childNode = static_cast<CCNode*>(child);
        auto* button = dynamic_cast<VqPObjectButton*>(childNode);
        if (button != nullptr && button->model() && button->model()->action() == actionKey) {
            found.push_back(button);
        }
        collectButtons(*childNode, actionKey, found);
    }
}

// The first (or, with `last`, the last) child of `node` that is a screen.
VqPScreen* childScreen(const CCNode& node, bool last)
{
    VqPScreen* found = nullptr;
    const CCArray* children = node.getChildren();
    if (children == nullptr) {
        return nullptr;
    }
    for (CCObject* child : *children) {
        if (auto* screen = dynamic_cast<VqPScreen*>(child)) {
            found = screen;
            if (!last) {
                break;
            }
        }
    }
    return found;
}

} // namespace

VqPScreen::VqPScreen(std::shared_ptr<VqModelScreen> model)
    : m_model(std::move(model)), m_soundController(new VqSoundController(this))
{
}

VqPScreen::~VqPScreen()
{
    m_soundController->release();
}

VqPScreen* VqPScreen::runningScreen()
{
    const CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    return scene != nullptr ? childScreen(*scene, false) : nullptr;
}

VqPScreen* VqPScreen::topmostScreen()
{
    VqPScreen* screen = runningScreen();
    while (screen != nullptr) {
        VqPScreen* inner = childScreen(*screen, true);
        if (inner == nullptr) {
            break;
        }
        screen = inner;
    }
    return screen;
}

bool VqPScreen::init()
{
    if (!CCLayer::init()) {
        return false;
    }
    m_soundController->bindButtons();
    return true;
}

std::vector<VqPObjectButton*> VqPScreen::findButtons(const char* actionKey) const
{
    std::vector<VqPObjectButton*> found;
    collectButtons(*this, actionKey, found);
    return found;
}

void VqPScreen::stopBackgroundMusic()
{
    SimpleAudioEngine::sharedEngine()->stopBackgroundMusic(false);
}

void VqPScreen::playMusic()
{
    if (!m_model || !m_model->music()) {
        return;
    }
    VqSound::playAndForget(m_model->music(), nullptr, m_model->loopMusic(), true);
}

void VqPScreen::activateHighlightedButton() {}

void VqPScreen::moveHighlight(int) {}
