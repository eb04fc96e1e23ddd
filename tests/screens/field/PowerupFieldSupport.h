// A running game field with a flat platform for power-up tests: power-ups placed through
// the field's own creation, with a body, and found wherever they stand.
#pragma once

#include "CharacterFieldSupport.h"
#include "PowerupTestSupport.h"

#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/media/VqModelAnimation.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "objects/powerups/VqPObjectAssetPowerup.h"
#include "screens/VqPScreenScene.h"

#include "base/CCArray.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace powerup_field_test {

// Every power-up below `node`, depth first.
inline void collectPowerups(CCNode* node, std::vector<VqPObjectAssetPowerup*>& found)
{
    CCArray* children = node->getChildren();
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        auto* child = static_cast<CCNode*>(children->objectAtIndex(i));
        if (auto* powerup = dynamic_cast<VqPObjectAssetPowerup*>(child)) {
            found.push_back(powerup);
        }
        collectPowerups(child, found);
    }
}

class PowerupsOnField : public character_test::CharacterFieldTest {
protected:
    // A placed power-up with a 40 by 40 sensor (it needs an idle animation for a body).
    static std::shared_ptr<VqModelObjectAssetPowerup> powerupModel(const std::string& type, const CCPoint& position,
                                                                  float duration = 1.0f)
    {
        auto placed = powerup_test::placedPowerup(type);
        auto asset = placed->powerupAsset();
        asset->setBoxCollisionShape(CCSize(40.0f, 40.0f), CCPoint(20.0f, 20.0f));
        screen_test::setAttribute<VqAttributeAnimation>(*asset, "Idle Animation", makeModel<VqModelAnimation>());
        screen_test::setAttribute<VqAttributeFloat>(*asset, "Duration", duration);
        placed->setPosition(position);
        return placed;
    }

    VqPObjectAssetPowerup* addPowerup(const std::string& type, const CCPoint& position, float duration = 1.0f)
    {
        auto* made = dynamic_cast<VqPObjectAssetPowerup*>(
            field->createObject(powerupModel(type, position, duration), 0, CCPoint(), false));
        EXPECT_NE(made, nullptr);
        return made;
    }

    std::vector<VqPObjectAssetPowerup*> powerups() const
    {
        std::vector<VqPObjectAssetPowerup*> found;
        collectPowerups(field->worldLayer(), found);
        return found;
    }
};

} // namespace powerup_field_test
