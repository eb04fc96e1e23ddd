// A game field of an in-memory world on the headless director at a fixed frame time, for
// the tests of its frame and its level-section streaming: level sections of known widths,
// scene objects of the tests' own making, and characters to move, kill and count.
#pragma once

#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "objects/base/VqPObject.h"

#include "CleanRun.h"

#include <functional>
#include <memory>
#include <string>

class VqModel;
class VqNodeScene;
class VqPObjectAssetCharacter;
class VqPScreenScene;

namespace field_frame_test {

// The game field of a new world `key`, built as the program builds one: the world is the
// current screen while it is built, and the current screen before it is put back.
// Autoreleased; none when the field is not built.
VqPScreenScene* buildWorldField(const std::string& key);

// A scene object that runs `onUpdate` in its update, after the base's.
class ScriptedObject : public VqPObject {
public:
    explicit ScriptedObject(std::function<void(ScriptedObject&)> onUpdate = {});
    static ScriptedObject* create(std::function<void(ScriptedObject&)> onUpdate = {});
    void update(float dt) override;
    // How many of these exist: a freed one is counted out.
    static int& liveCount();
    ~ScriptedObject() override;

private:
    std::function<void(ScriptedObject&)> m_onUpdate;
};

class FieldFrameTest : public CleanRunTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A section of the world, in list order: a width in points, placed between the
    // distances (a negative end: none), with `objects` placed objects.
    std::shared_ptr<VqModelLevelSection> addSection(const std::string& name, float width, int objects = 0,
                                                    float start = 0.0f, float end = -1.0f, float cooldown = 0.0f);
    // Gives the world the menu `menuKey` as its "UI", whose link "End" leads to the world
    // `endWorldKey`.
    void addEndLink(const std::string& menuKey, const std::string& endWorldKey);
    // Builds the field of the world and runs it into its first frame; the director
    // holds it.
    VqPScreenScene* startField();
    // A character of the field, standing at `position`.
    VqPObjectAssetCharacter* addCharacter(const CCPoint& position);
    // Main-loop steps.
    static void runFrames(int frames);
    // Frames in which `character` keeps pace with the camera (the game speed, in points
    // a frame, along x), so the camera neither turns back to it nor leaves it behind.
    static void runAlong(VqPObjectAssetCharacter& character, int frames);
    static void setFrameTime(float seconds);
    // The key of the running screen's model; empty when none runs.
    static std::string runningKey();
    // The field's scene objects (the world layer's children that are scene objects).
    int objectCount() const;

    std::shared_ptr<VqModelScreenScene> world;
    std::shared_ptr<VqNodeScene> worldNode;
    VqPScreenScene* field = nullptr;
};

} // namespace field_frame_test
