// Screens on the headless director at a fixed frame time of 1/60 s: screen models with
// their objects, attribute setters, and running frames.
#pragma once

#include "CleanRun.h"

#include "model/VqBaseAttribute.h"
#include "model/VqModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class CCNode;
class CCScene;
class VqModelObjectButton;
class VqModelScreen;

namespace screen_test {

constexpr float kFrameTime = 1.0f / 60.0f;

// Sets the named attribute, of attribute class A, to `value`; fails the test when the
// model has no such attribute of that class.
template <class A, class V>
void setAttribute(VqModel& model, const std::string& name, V value)
{
    auto* attribute = dynamic_cast<A*>(model.attribute(name));
    ASSERT_NE(attribute, nullptr) << name;
    if constexpr (requires { attribute->setValue(value, true); }) {
        attribute->setValue(value, true);
    } else {
        attribute->setValue(value);
    }
}

// The registered screen model of that key (made when missing).
std::shared_ptr<VqModelScreen> screenModel(const std::string& key);
// A button model on `screen` with that "Action", "Name" and "Z Depth"; no picture.
std::shared_ptr<VqModelObjectButton> addButtonModel(VqModelScreen& screen, const std::string& action,
                                                    const std::string& name = "", int zDepth = 0);

// Runs `node` in a new scene (at tag 0) from the next frame on; the scene.
CCScene* runInScene(CCNode* node);
// Main-loop steps of the director.
void runFrames(int frames);

// A clean run whose director steps 1/60 s a frame.
class ScreenTest : public CleanRunTest {
protected:
    void SetUp() override;
};

} // namespace screen_test
