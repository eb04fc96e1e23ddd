// After the last character's death ends the run, the field still fades the looping
// sounds of units and power-ups; a spawned copy (type 0x12) is not among them and keeps
// the sound it had.
#include "CharacterFieldSupport.h"

#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/media/VqModelSound.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqMakeModel.h"
#include "model/VqModelController.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "screens/VqPScreenScene.h"
#include "services/VqSound.h"

#include "TempDir.h"
#include "TestSound.h"

#include "director/CCDirector.h"
#include "platform/CCFileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

using character_test::CharacterFieldTest;

// An asset object of a given type whose unit model loops a sound.
class LoopingObject : public VqPObjectAsset {
public:
    LoopingObject(std::shared_ptr<VqModel> model, int typeFlags) : VqPObjectAsset(std::move(model))
    {
        setTypeFlags(typeFlags);
    }
};

class CharacterGameOver : public CharacterFieldTest {
protected:
    static void SetUpTestSuite() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }

    void SetUp() override
    {
        CharacterFieldTest::SetUp();
        CCFileUtils::sharedFileUtils()->setSearchRoot(dir.path().string());
    }

    LoopingObject* addLooping(int typeFlags, const CCPoint& position)
    {
        auto sound = VqModelController::createModel<VqModelSound>();
        dir.write(sound->soundPath(), test_sound::wavBytes(5000));
        auto obstacle = makeModel<VqModelAssetObstacle>();
        screen_test::setAttribute<VqAttributeSound>(*obstacle, "Idle Sound", sound);
        auto unit = makeModel<VqModelObjectAssetUnit>();
        unit->setAsset(obstacle);
        unit->setPosition(position);
        // Held by the layer alone, so the test can free it before the sounds are reset.
        auto* object = new LoopingObject(unit, typeFlags);
        field->worldLayer()->addChild(object);
        object->release();
        object->setWorldLayer(field->worldLayer());
        return object;
    }

    TempDir dir;
};

TEST_F(CharacterGameOver, LoopSoundsOfUnitsAndPowerupsFadeOutButNotOfSpawnedCopies)
{
    startFlatField();
    VqPObjectAssetCharacter* character = placeCharacter(CCPoint(300.0f, 140.0f));
    runFrames(1);
    const CCSize window = CCDirector::sharedDirector()->getWinSize();
    const CCPoint centre =
        CCPoint(window.width * 0.5f, window.height * 0.5f) - field->worldLayer()->getPosition();
    std::map<int, LoopingObject*> objects;
    for (int flags : {0x2, 0x4, 0x12}) {
        objects[flags] = addLooping(flags, centre);
    }
    runFrames(2);
    for (const auto& [flags, object] : objects) {
        ASSERT_NE(object->loopSound(), nullptr);
        ASSERT_EQ(object->loopSound()->state(), VqSound::kPlaying) << flags;
    }

    character->setState(kVqStateDying);
    field->setGameOver(true);
    runFrames(90);
    EXPECT_EQ(objects[kVqTypeUnit]->loopSound()->state(), VqSound::kStopped);
    EXPECT_EQ(objects[kVqTypePowerup]->loopSound()->state(), VqSound::kStopped);
    EXPECT_EQ(objects[kVqTypeUnit | kVqTypeSpawnedCopy]->loopSound()->state(), VqSound::kPlaying);
    for (const auto& entry : objects) {
        entry.second->removeFromParent();
    }
}

} // namespace
