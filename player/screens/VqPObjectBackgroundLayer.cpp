#include "screens/VqPObjectBackgroundLayer.h"

#include "catalogue/gameobjects/VqModelObjectBackground.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "catalogue/settings/VqModelGeneralSettings.h"
#include "objects/widgets/VqWidgetPlacement.h"
#include "services/VqLog.h"

#include "base/CCArray.h"
#include "base/CCGeometry.h"
#include "parallax/CCParallaxScrollNode.h"
#include "sprites/CCSprite.h"

#include <array>

namespace {

// How far the layer's axis is followed from its position to find the design border.
constexpr float kLeftReach = -1000.0f;
constexpr float kRightReach = 2136.0f;
// The drift is scaled so that "Speed" reads as points per second.
constexpr float kDriftTimeScale = 0.03125f;
constexpr float kAtStart = 0.0f;
constexpr int kAnyState = 0;

CCSize designSize()
{
    const auto settings = VqModelGeneralSettings::sharedInstance();
    return settings == nullptr ? CCSize() : settings->designSize();
}

float axisAngle(const VqModelObjectBackground& model)
{
    return model.rotation(kAtStart, kAnyState) * -kRadiansPerDegree;
}

// A sprite of the image with the layer's look, or null when the image gives none that
// has a width.
CCSprite* makeTile(const VqModelSpriteContainer& image, const CCSize& frame, const CCPoint& scale, float opacity)
{
    CCSprite* tile = image.getSprite(1.0f, true);
    if (tile == nullptr) {
        return nullptr;
    }
    if (tile->getContentSize().width == 0.0f) {
        tile->release();
        return nullptr;
    }
    tile->setAnchorPoint(ccp(0.5f, 0.5f));
    tile->setScaleX(scale.x);
    tile->setScaleY(scale.y);
    tile->setContentSize(frame);
    tile->setOpacity(opacityByte(opacity));
    return tile;
}

// No strip that shows needs more tiles than points: the reaches either way span 3136
// points along the axis, and a tile that moves the strip on by less than a point shows
// nothing new. Without a bound a "Scale" of 1e-6 across would ask for millions.
constexpr unsigned kMostTiles = 4096;

// Logged once per layer built: the values to change are the layer's scale and offset.
void logTooManyTiles(const VqModelObjectBackground& model, float advance)
{
    VqLog("[VqPObjectBackgroundLayer] tiles of '%s' move the strip on by %g points (\"Scale\" %g across, "
          "\"Tiling Offset\" %g); %u tiles are used",
          model.name().c_str(), static_cast<double>(advance),
          static_cast<double>(model.scale(kAtStart, kAnyState).x), static_cast<double>(model.tilingOffset()),
          kMostTiles);
}

// Tiles until their widths (with the tiling offset) pass `length`; none when a tile
// cannot be had. A step that does not lengthen the strip would never end it.
CCArray* makeTiles(const VqModelObjectBackground& model, const VqModelSpriteContainer& image, const CCSize& frame,
                   const CCPoint& scale, float length)
{
    const float opacity = model.opacity(kAtStart, kAnyState);
    CCArray* tiles = CCArray::create();
    float sum = 0.0f;
    while (length >= sum) {
        if (tiles->count() == kMostTiles) {
            logTooManyTiles(model, sum / static_cast<float>(kMostTiles));
            break;
        }
        CCSprite* tile = makeTile(image, frame, scale, opacity);
        if (tile == nullptr) {
            return nullptr;
        }
        tiles->addObject(tile);
        tile->release();
        const float next = sum + tile->getContentSize().width * tile->getScaleX() + model.tilingOffset();
        if (!(next > sum)) {
            VqLog("[VqPObjectBackgroundLayer] \"Tiling Offset\" of '%s' is %g: no room for a second tile",
                  model.name().c_str(), static_cast<double>(model.tilingOffset()));
            break;
        }
        sum = next;
    }
    return tiles;
}

} // namespace

VqPObjectBackgroundLayer* VqPObjectBackgroundLayer::create(const std::shared_ptr<VqModelObjectBackground>& model)
{
    if (model == nullptr) {
        return nullptr;
    }
    auto* layer = new VqPObjectBackgroundLayer(model);
    layer->autorelease();
    layer->build(*model);
    return layer;
}

VqPObjectBackgroundLayer::VqPObjectBackgroundLayer(const std::shared_ptr<VqModelObjectBackground>& model)
    : VqPObject(model)
{
    setTypeFlags(kVqTypeBackgroundLayer);
    m_parallaxNode = CCParallaxScrollNode::create();
    m_parallaxNode->retain();
    m_parallaxNode->setAnchorPoint(ccp(0.5f, 0.5f));
}

VqPObjectBackgroundLayer::~VqPObjectBackgroundLayer()
{
    m_parallaxNode->release();
}

float VqPObjectBackgroundLayer::edgeDistance(const VqModelObjectBackground& model, const CCSize& designSize, int k)
{
    const CCPoint p = model.position(kAtStart, kAnyState);
    const CCPoint reach = ccpRotateByAngle(ccp(k < 0 ? kLeftReach : kRightReach, p.y), p, axisAngle(model));
    const float w = designSize.width;
    const float h = designSize.height;
    const std::array<CCPoint, 5> border = {ccp(0, 0), ccp(0, h), ccp(w, h), ccp(w, 0), ccp(0, 0)};
    for (std::size_t i = 0; i + 1 < border.size(); ++i) {
        float s = 0.0f;
        float t = 0.0f;
        if (ccpLineIntersect(p, reach, border[i], border[i + 1], &s, &t) && s >= 0.0f && s <= 1.0f && t >= 0.0f &&
            t <= 1.0f) {
            return ccpDistance(p, p + (reach - p) * s);
        }
    }
    return 0.0f;
}

void VqPObjectBackgroundLayer::build(const VqModelObjectBackground& model)
{
    const auto image = model.spriteContainer();
    if (image == nullptr) {
        return;
    }
    const CCSize design = designSize();
    const float a = edgeDistance(model, design, -1);
    const float b = edgeDistance(model, design, 1);
    const CCPoint p = model.position(kAtStart, kAnyState);
    const CCPoint scale = model.scale(kAtStart, kAnyState);
    const CCSize frame = image->frameSizeAt(kAtStart);
    m_startPosition = ccpRotateByAngle(ccp(p.x - (frame.width * scale.x + a), p.y), p, axisAngle(model));
    setPosition(m_startPosition);
    setRotation(model.rotation(kAtStart, kAnyState));

    const float length = 3.0f * frame.width * scale.x + b + a;
    CCArray* tiles = length >= 0.0f ? makeTiles(model, *image, frame, scale, length) : CCArray::create();
    if (tiles == nullptr) {
        return;
    }
    if (model.fixedRotation()) {
        // The tiles keep their on-screen orientation.
        m_parallaxNode->setChildRotation(-getRotation());
    }
    const float offset = model.tilingOffset();
    m_parallaxNode->addTiledScroll(tiles, 0, ccp(model.speed(), 0), ccp(0, -frame.height * 0.5f * scale.y), ccp(1, 0),
                                   ccp(0, 0), ccp(offset * scale.x - 1.0f, 0));
    m_parallaxNode->setRange(CCSize(length, 0));
    addChild(m_parallaxNode);
}

bool VqPObjectBackgroundLayer::hasTiles() const
{
    return m_parallaxNode->getChildrenCount() > 0;
}

void VqPObjectBackgroundLayer::update(float dt)
{
    if (hasTiles()) {
        m_parallaxNode->scrollWithVelocity(ccp(-1, -1), dt * kDriftTimeScale);
    }
}

void VqPObjectBackgroundLayer::scrollWithCamera(float amount, float time)
{
    if (hasTiles()) {
        m_parallaxNode->scrollWithVelocity(ccp(-amount, -amount), time);
    }
}

void VqPObjectBackgroundLayer::reset()
{
    setPosition(m_startPosition);
}
