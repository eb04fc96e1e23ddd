// Stand-ins for the input controller's tests: a running screen that counts what the
// controller forwards to it, characters that record what they are told, and a
// subscriber that counts its calls.
#pragma once

#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPScreen.h"

#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/behaviour/VqModelComponentCharacterGameplaySettings.h"
#include "catalogue/screens/VqModelScreen.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
#include "model/VqMakeModel.h"
#include "screens/VqPGameplaySettings.h"

#include "base/CCObject.h"
#include "director/CCDirector.h"
#include "nodes/CCScene.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace input_test {

// A new engine object handed to the autorelease pool, as the engine's create functions do.
template <class T, class... Args>
T* createAutoreleased(Args&&... args)
{
    T* object = new T(std::forward<Args>(args)...);
    object->autorelease();
    return object;
}

class StandInScreen : public VqPScreen {
public:
    StandInScreen() : VqPScreen(std::make_shared<VqModelScreen>()) {}

    static StandInScreen* create() { return createAutoreleased<StandInScreen>(); }

    void keyBackClicked() override { ++backClicks; }
    void keyDown(int code) override { keysDown.push_back(code); }
    void keyUp(int code) override { keysUp.push_back(code); }
    void activateHighlightedButton() override { ++activations; }
    void moveHighlight(int direction) override { highlightMoves.push_back(direction); }

    int backClicks = 0;
    std::vector<int> keysDown;
    std::vector<int> keysUp;
    int activations = 0;
    std::vector<int> highlightMoves;
};

// Runs a scene holding `screen` (tag 0) and lets it enter.
inline void runScreen(CCNode* screen)
{
    CCScene* scene = CCScene::create();
    scene->addChild(screen, 0, 0);
    CCDirector::sharedDirector()->runWithScene(scene);
    CCDirector::sharedDirector()->mainLoop();
}

// Every character follows its own point (direct movement) or its body, and moves
// `moveSpeed` points a frame for a full joystick push.
inline void setCharacterMovement(bool direct, const CCPoint& moveSpeed = CCPoint())
{
    auto values = makeModel<VqModelComponentCharacterGameplaySettings>();
    values->attributeOfClass<VqAttributeBool>("Direct Movement")->setValue(direct);
    values->attributeOfClass<VqAttributePoint>("Max Speed")->setValue(moveSpeed, true);
    VqPGameplaySettings::shared().initWithCharacter(values);
}

// A character that runs a hook when its state is set (a death that removes it, say).
class TestCharacter : public VqPObjectAssetCharacter {
public:
    TestCharacter() : VqPObjectAssetCharacter(std::make_shared<VqModelObjectAssetCharacter>()) {}

    static TestCharacter* create() { return createAutoreleased<TestCharacter>(); }

    void setState(int state) override
    {
        VqPObjectAssetCharacter::setState(state);
        if (onState) {
            onState(state);
        }
    }
    using VqPObjectAssetCharacter::setBody;

    std::function<void(int)> onState;
};

// Counts its calls and runs a hook on each.
class Subscriber : public CCObject {
public:
    static Subscriber* create() { return createAutoreleased<Subscriber>(); }

    void onAction(CCObject* sender)
    {
        ++calls;
        senders.push_back(sender);
        if (hook) {
            hook();
        }
    }

    int calls = 0;
    std::vector<CCObject*> senders;
    std::function<void()> hook;
};

} // namespace input_test
