// VqModelSprite: one image of the game. It holds no pixels: its picture is a frame of
// a loaded atlas named after the model id ("VqModelSprite_ID17"), or its own image file
// (an effect image, when present, wins over the plain one). Sizes are in points.
#pragma once

#include "catalogue/VqModelAttributeTable.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeSimpleValues.h"
#include "model/VqAttributeString.h"
#include "model/VqModelClass.h"

#include "base/CCGeometry.h"

#include <string>

class CCSprite;
class CCSpriteFrame;
class CCTexture2D;

class VqModelSprite : public VqModelClass<VqModelSprite, VqModel> {
public:
    static constexpr const char kClassName[] = "VqModelSprite";

    explicit VqModelSprite(const std::string& name = "");
    VqModelSprite(const VqModelSprite& source);

    virtual std::string imagePath() const;
    virtual std::string effectPath() const;
    // The effect image's texture, else the plain image's, loaded into the texture cache
    // on first use; null (logged by the cache) when neither file can be read.
    virtual CCTexture2D* texture() const;

    // The name of this sprite's frame in the sprite-frame cache.
    std::string frameName() const;
    // An autoreleased sprite of the cached frame, anchored at its centre; null when the
    // frame cache lacks the frame.
    CCSprite* createSprite() const;
    // The cached frame, or null.
    CCSpriteFrame* spriteFrame() const;

    // The frame's size as packed (trimmed) and as authored (untrimmed).
    CCSize size() const { return attributeValue(m_size); }
    CCSize sourceSize() const { return attributeValue(m_sourceSize); }
    CCRect sourceRect() const { return attributeValue(m_sourceRect); }
    CCPoint offset() const { return attributeValue(m_offset); }
    const std::string& imageHash() const { return attributeValue(m_imageHash); }

private:
    static const auto& attributeTable();

    VqAttributeSize* m_size = nullptr;
    VqAttributeRect* m_sourceRect = nullptr;
    VqAttributeSize* m_sourceSize = nullptr;
    VqAttributePoint* m_offset = nullptr;
    VqAttributeString* m_imageHash = nullptr;
};
