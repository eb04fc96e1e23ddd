// VqModelSpriteContainer: a flip-book, the ordered sprites (its children of exactly the
// sprite class) that an image, button or asset shows, played at 30 frames per second
// times its "Animation Speed". It makes the engine sprite that shows it, and answers
// which frame (and frame size) shows at a given time.
//
// Ownership: getSprite returns a sprite the caller owns one reference of (release it
// once it is added to a parent, or when it is not used).
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/media/VqModelSprite.h"
#include "catalogue/VqChildListModel.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqModelClass.h"

#include "base/CCGeometry.h"

#include <memory>
#include <string>
#include <vector>

class CCSprite;
class CCSpriteFrame;
class CCTexture2D;

class VqModelSpriteContainer
    : public VqModelClass<VqModelSpriteContainer, VqChildListModel<VqModel, VqModelSprite, &modelCast<VqModelSprite>>,
                          VqModel> {
public:
    static constexpr const char kClassName[] = "VqModelSpriteContainer";
    // The animation rate of the model data.
    static constexpr double kFramesPerSecond = 30.0;
    // The tag of the frame animation that getSprite runs.
    static constexpr int kAnimationActionTag = 76;

    explicit VqModelSpriteContainer(const std::string& name = "");
    VqModelSpriteContainer(const VqModelSpriteContainer& source);

    // A sprite showing the first frame, retained for the caller. With several frames it
    // runs their animation (tag 76), one frame every (1/30 s) / speed / "Animation
    // Speed", once or forever; a factor that is not a positive number leaves it on the
    // first frame. Null (logged) when the container holds no sprite; a magenta
    // placeholder of the sprite's size (logged) when the first frame is not loaded.
    CCSprite* getSprite(float speed, bool forever) const;
    // The frame of the sprite at `index`, wrapped into the sprite count (negative
    // indices count from the end); null (logged) without sprites.
    CCSpriteFrame* getSpriteFrame(int index) const;
    // The texture of the sprite at `index`; null outside the list.
    CCTexture2D* textureAt(int index) const;
    // The authored ("SourceSize") and packed ("Size") size of the frame shown at `time`
    // seconds; 0 by 0 without sprites.
    CCSize frameSizeAt(float time) const;
    CCSize sizeAt(float time) const;
    // The index of the frame shown at `time` seconds: "Animation Speed" x time x 30,
    // truncated and wrapped into [0, count); 0 for a product that is not a number.
    std::size_t frameIndexAt(float time) const;

    const std::vector<std::shared_ptr<VqModelSprite>>& sprites() const { return typedChildren(); }
    float animationSpeed() const { return attributeValue(m_animationSpeed); }
    float duration() const { return attributeValue(m_duration); }
    bool excludedFromAtlas() const { return attributeValue(m_excludedFromAtlas); }
    // Notifies when the value changed.
    void setExcludedFromAtlas(bool excluded);
    // The origin of a box collision shape made from this container (asset coordinates).
    const CCPoint& origin() const { return m_origin; }
    void setOrigin(const CCPoint& origin) { m_origin = origin; }

private:
    static const auto& attributeTable();
    // The sprite shown at `time`, or null without sprites.
    const VqModelSprite* spriteAt(float time) const;

    VqAttributeFloat* m_animationSpeed = nullptr;
    VqAttributeFloat* m_duration = nullptr;
    VqAttributeBool* m_excludedFromAtlas = nullptr;
    CCPoint m_origin;
};
