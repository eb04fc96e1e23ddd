// A game field with a flat platform and player characters built from a character asset
// whose gameplay settings each test sets, run at a fixed frame time with game actions
// pressed on the field's input controller.
#pragma once

#include "FieldFrameSupport.h"
#include "ScreenTestSupport.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/behaviour/VqModelComponentCharacterGameplaySettings.h"
#include "objects/base/VqPObjectAsset.h"

#include <memory>
#include <string>

class VqModelAnimation;
class VqPObjectAssetCharacter;
class b2Body;
class b2World;

namespace character_test {

// A static box that characters stand on: collision type 1, like a platform unit.
// Tests make it an enemy by its destroy type.
class Platform : public VqPObjectAsset {
public:
    explicit Platform(std::shared_ptr<VqModel> model);
    using VqPObjectAsset::setDestroyType;
};

// An animation model with `frames` power-up frames (each frame builds a node), or none.
std::shared_ptr<VqModelAnimation> animationWithFrames(int frames);

class CharacterFieldTest : public field_frame_test::FieldFrameTest {
protected:
    void SetUp() override;

    // Starts the field, without game speed, with a platform whose top lies at y 100.
    Platform* startFlatField();
    Platform* addPlatform(const CCPoint& centre, const CCSize& size);
    // Puts `object` on the field's world layer, where it stands, and gives it its body (with
    // `onlyWhenNeeded`, only when its kind needs one), as the field places its objects.
    void placeWithBody(VqPObjectAsset& object, bool onlyWhenNeeded = false);
    // A character of `asset` placed with its centre at `position`, with its body, on the
    // field's input controller.
    VqPObjectAssetCharacter* placeCharacter(const CCPoint& position);
    // A character of `asset` without a field: no world layer, no body.
    VqPObjectAssetCharacter* makeCharacter();

    // One of the character's gameplay settings, taken by characters made afterwards.
    template <class Attribute, class Value>
    void setValue(const std::string& name, Value value)
    {
        screen_test::setAttribute<Attribute>(*values, name, value);
    }

    void press(int action);
    void release(int action);
    b2World* world() const;

    std::shared_ptr<VqModelAssetCharacter> asset;
    std::shared_ptr<VqModelComponentCharacterGameplaySettings> values;
};

} // namespace character_test

