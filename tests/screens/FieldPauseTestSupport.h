// A running game field whose world shows the heads-up menu "Hud" (a pause button; its
// link "Pause" leads to the pause menu "Pause", and "Options" to the menu "Options"),
// for the tests of the field's keys, pause and the menus that act on it.
#pragma once

#include "FieldFrameSupport.h"
#include "ScreenTestSupport.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/nodes/VqNodeScene.h"
#include "catalogue/nodes/VqNodeUI.h"
#include "catalogue/screens/VqModelScreen.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "model/VqAttribute.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeString.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "objects/widgets/VqPObjectButton.h"
#include "screens/VqPScreen.h"
#include "screens/VqPScreenScene.h"
#include "screens/VqPScreensController.h"

#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "dispatch/CCKeypadDispatcher.h"

#include <string>

namespace field_pause_test {

class FieldPauseTest : public field_frame_test::FieldFrameTest {
protected:
    void SetUp() override
    {
        FieldFrameTest::SetUp();
        hud = menu("Hud");
        hudNode = nodeOf(hud);
        // An empty "Name" opens "Pause".
        screen_test::setAttribute<VqAttributeString>(*screen_test::addButtonModel(*hud, "kPauseButton"), "Name", "");
        pauseMenu = menu("Pause");
        pauseNode = nodeOf(pauseMenu);
        options = menu("Options");
        worldNode->attribute("UI")->connect(hudNode->attribute("Load"), true);
        link(*hudNode, "Pause", *pauseNode);
        link(*hudNode, "Options", *nodeOf(options));
        link(*pauseNode, "Options", *nodeOf(options));
        VqPScreensController::sharedInstance()->setCurrentScreen(world->key());
    }

    // A fresh director and screens controller, the cursor on the world, for the next
    // case of a loop.
    void startOver() const
    {
        CCDirector::sharedDirector()->purgeDirector();
        setFrameTime(1.0f / 60.0f);
        VqPScreensController::purgeSharedInstance();
        VqPScreensController::sharedInstance()->setCurrentScreen(world->key());
    }

    // The running field of the screens controller's scene (the field menus act on) with
    // a character standing in it, so no death timer runs.
    VqPScreenScene* startPlaying()
    {
        CCScene* scene = VqPScreensController::sharedInstance()->currentScene();
        field = scene != nullptr ? dynamic_cast<VqPScreenScene*>(scene->getChildByTag(0)) : nullptr;
        if (field == nullptr) {
            ADD_FAILURE() << "the field was not built";
            return nullptr;
        }
        CCDirector::sharedDirector()->runWithScene(scene);
        runFrames(1);
        addCharacter(CCPoint(100.0f, 100.0f));
        runFrames(1);
        return field;
    }

    static std::shared_ptr<VqModelScreen> menu(const std::string& key)
    {
        return screen_test::screenModel(key);
    }
    static void setCloseFrames(VqModelScreen& screen, int frames)
    {
        screen_test::setAttribute<VqAttributeInt>(screen, "Close Animation Frames", frames);
    }
    // A follower link named `name` on `from`, reaching `to`.
    static void link(VqModel& from, const std::string& name, const VqModel& to)
    {
        auto* attribute = new VqAttribute(VqKeyName(name), &from);
        attribute->setConnectionMode(VqBaseAttribute::kFollower, true);
        attribute->connect(to.attribute("Load"), true);
    }

    // A world "Next World" that `from`'s link "Next" leads to.
    static void addNextWorld(VqModel& from)
    {
        auto next = makeModel<VqModelScreenScene>();
        registerKeyedScreen(next, "Next World");
        auto nextNode = makeModel<VqNodeScene>();
        nextNode->addChild(next, true);
        VqModelController::sharedInstance()->addModel(nextNode);
        link(from, "Next", *nextNode);
    }

    static void pressBack()
    {
        CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
    }
    static void keyDown(int code) { CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeyDown(code); }
    static void keyUp(int code) { CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeyUp(code); }

    // The "Key" of the field's overlay; empty without one.
    std::string overlayKey() const
    {
        return field->overlayUi() != nullptr && field->overlayUi()->model() ? field->overlayUi()->model()->key() : "";
    }
    // The overlay's first button of that "Action".
    VqPObjectButton* overlayButton(const std::string& action) const
    {
        return field->overlayUi() != nullptr ? field->overlayUi()->findButton(action) : nullptr;
    }

    std::shared_ptr<VqModelScreen> hud;
    std::shared_ptr<VqModelScreen> pauseMenu;
    std::shared_ptr<VqModelScreen> options;
    std::shared_ptr<VqNodeUI> hudNode;
    std::shared_ptr<VqNodeUI> pauseNode;

private:
    static std::shared_ptr<VqNodeUI> nodeOf(const std::shared_ptr<VqModelScreen>& screen)
    {
        auto node = makeModel<VqNodeUI>();
        node->addChild(screen, true);
        VqModelController::sharedInstance()->addModel(node);
        return node;
    }
};

} // namespace field_pause_test
