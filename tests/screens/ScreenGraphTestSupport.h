// A small screen graph made in memory for the screens controller's tests:
//
//   Start (start node, "VqPScreenStart") --Load--> Main
//   Main  --Play--> World1   --Plain--> World2   --Shop--> Shop   --Empty--> a node without
//         a screen   --Fake--> a world node showing a menu screen   --Unlinked--> nothing
//   Shop  --Options--> Options   --Help--> Help
//   World1 (UI: Hud) --Next--> World2        World2 (no UI) --Shop--> Shop   --Back--> World1
//   Hud   --Pause--> Pause       Pause --Menu--> Main
#pragma once

#include "screens/VqPScreensController.h"

#include "catalogue/nodes/VqNodeScene.h"
#include "catalogue/nodes/VqNodeUI.h"
#include "catalogue/screens/VqModelScreen.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "model/VqAttribute.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"

#include "CleanRun.h"

#include <memory>
#include <string>
#include <vector>

namespace screens_test {

class ScreenGraphTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        auto start = node<VqNodeUIStart>(menuScreen("VqPScreenStart"));
        auto main = node<VqNodeUI>(menuScreen("Main"));
        auto shop = node<VqNodeUI>(menuScreen("Shop"));
        auto options = node<VqNodeUI>(menuScreen("Options"));
        auto help = node<VqNodeUI>(menuScreen("Help"));
        hud = node<VqNodeUI>(menuScreen("Hud"));
        auto pause = node<VqNodeUI>(menuScreen("Pause"));
        auto world1 = node<VqNodeScene>(worldScreen("World1"));
        world2 = node<VqNodeScene>(worldScreen("World2"));

        start->attribute("Load")->connect(main->attribute("Load"), true);
        link(*main, "Play", *world1);
        link(*main, "Plain", *world2);
        link(*main, "Shop", *shop);
        link(*main, "Empty", *node<VqNodeUI>(nullptr));
        link(*main, "Fake", *node<VqNodeScene>(menuScreen("Fake")));
        link(*main, "Unlinked", nullptr);
        link(*shop, "Options", *options);
        link(*shop, "Help", *help);
        world1->attribute("UI")->connect(hud->attribute("Load"), true);
        link(*world1, "Next", *world2);
        link(*world2, "Shop", *shop);
        link(*world2, "Back", *world1);
        link(*hud, "Pause", *pause);
        link(*pause, "Menu", *main);
    }

    static VqPScreensController& screens() { return *VqPScreensController::sharedInstance(); }

    // Gives World2 the "UI" link to Hud that it lacks.
    void linkWorld2ToHud() const { world2->attribute("UI")->connect(hud->attribute("Load"), true); }

    std::shared_ptr<VqNodeUI> hud;
    std::shared_ptr<VqNodeScene> world2;

private:
    static std::shared_ptr<VqModelScreen> menuScreen(const std::string& key)
    {
        return keyed(makeModel<VqModelScreen>(), key);
    }
    static std::shared_ptr<VqModelScreen> worldScreen(const std::string& key)
    {
        return keyed(makeModel<VqModelScreenScene>(), key);
    }
    static std::shared_ptr<VqModelScreen> keyed(std::shared_ptr<VqModelScreen> screen, const std::string& key)
    {
        registerKeyedScreen(screen, key);
        return screen;
    }

    // A registered node of class T showing `screen` (none: a node without a screen).
    template <class T>
    static std::shared_ptr<T> node(const std::shared_ptr<VqModelScreen>& screen)
    {
        auto made = makeModel<T>();
        if (screen) {
            made->addChild(screen, true);
        }
        VqModelController::sharedInstance()->addModel(made);
        return made;
    }

    // A follower link named `name` on `from`, reaching `to`'s "Load" (none: unconnected).
    static void link(VqModel& from, const std::string& name, const VqModel* to)
    {
        auto* attribute = new VqAttribute(VqKeyName(name), &from);
        attribute->setConnectionMode(VqBaseAttribute::kFollower, true);
        if (to != nullptr) {
            attribute->connect(to->attribute("Load"), true);
        }
    }
    static void link(VqModel& from, const std::string& name, const VqModel& to) { link(from, name, &to); }
};

} // namespace screens_test
