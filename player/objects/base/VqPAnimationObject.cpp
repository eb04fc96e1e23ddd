/*
 * Builds a node for an animation model and plays it. Each frame model gets a node (a scene object
 * from VqPObjectAsset::create, an image or a text), retained in m_nodes and keyed by its frame
 * model. Each node is then attached under the node of its frame's first parent object, or under
 * this object. Each update advances elapsed time by the model's speed while visible, runs the end
 * callback once the duration is passed, and passes the update on to attached frame nodes. Nodes
 * that lose their parent are released at the next update, and the forEach helpers visit attached
 * nodes only.
 */
#include "objects/base/VqPAnimationObject.h"

#include "catalogue/VqSaturatingInt.h"
#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/buttons/VqModelObjectImage.h"
#include "catalogue/fieldobjects/VqModelObjectLight.h"
#include "catalogue/fieldobjects/VqModelObjectParticles.h"
#include "catalogue/fieldobjects/VqModelObjectTrail.h"
#include "catalogue/gameobjects/VqModelObjectFlag.h"
#include "catalogue/gameobjects/VqModelObjectLabel.h"
#include "catalogue/media/VqModelAnimation.h"
#include "objects/base/VqExactModelClass.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/effects/VqPObjectAssetParticles.h"
#include "objects/widgets/VqPObjectImage.h"
#include "objects/widgets/VqPObjectText.h"
#include "screens/VqPGameFieldCamera.h"
#include "screens/VqPGameFieldServices.h"
#include "services/VqLog.h"

#include "base/CCArray.h"

#include <array>
#include <set>

namespace {

// Seconds to editor frames in durationInFrames: a duration of 2.5 gives 75 frames.
constexpr float kFramesPerSecond = 30.0f;
// Frames are placed from their models' idle state at time 0.
constexpr float kPlacementTime = 0.0f;
constexpr int kPlacementState = 0;

// The frame classes built through VqPObjectAsset::create: exact classes only, so a
// subclass (a character, an instance) is not mistaken for its base.
constexpr std::array kAssetFrameTests = {
    &isExactly<VqModelObjectAssetUnit>, &isExactly<VqModelObjectParticles>, &isExactly<VqModelObjectLight>,
    &isExactly<VqModelObjectTrail>,     &isExactly<VqModelObjectFlag>,      &isExactly<VqModelObjectAssetPowerup>,
};

// True when any exact-class test matches. Only these frames go to the asset factory in
// makeFrameNode.
bool isAssetFrame(const std::shared_ptr<VqModel>& model)
{
    for (auto test : kAssetFrameTests) {
        if (test(model)) {
            return true;
        }
    }
    return false;
}

// Animations whose frames this thread is building. A unit or power-up frame builds its
// asset's animations in turn, so an animation reached again through its own frames
// would recurse until the stack runs out.
class ConstructionGuard {
public:
    // The insert's second value is false when an outer guard on this thread already holds the
    // animation, so this guard does not own the entry.
    explicit ConstructionGuard(const VqModelAnimation* animation)
        : m_animation(animation), m_entered(underConstruction().insert(animation).second)
    {
    }
    // Only the guard that inserted erases. If an inner guard erased, the outer mark would be lost
    // and a later visit could recurse.
    ~ConstructionGuard()
    {
        if (m_entered) {
            underConstruction().erase(m_animation);
        }
    }
    ConstructionGuard(const ConstructionGuard&) = delete;
    ConstructionGuard& operator=(const ConstructionGuard&) = delete;

    // False when the animation was already being built further up this thread's stack.
    bool entered() const { return m_entered; }

private:
    static std::set<const VqModelAnimation*>& underConstruction()
    {
        // One set per thread, so builds on the loading and main threads do not see each other's
        // marks.
        thread_local std::set<const VqModelAnimation*> animations;
        return animations;
    }

    const VqModelAnimation* m_animation;
    bool m_entered;
};

// The game field's world layer, or none off the field.
CCNode* fieldWorldLayer()
{
    VqPGameFieldServices* field = VqPGameFieldServices::running();
    return field != nullptr ? field->worldLayer() : nullptr;
}

// Without a running field, the object gets no world layer and no physics body. Power-ups are set
// to follow their node.
void placeAssetFrame(VqPObjectAsset& asset, VqModelObject& frame, bool applySpawners)
{
    if (applySpawners) {
        asset.setSpawner(frame.hasSpawner());
    }
    // A spawner at depth 0 would draw its copies level with itself; this changes the
    // shared model on purpose, as every other user of it expects the same.
    if (frame.hasSpawner() && frame.zDepth() == 0) {
        frame.setZDepth(-1);
    }
    VqPGameFieldServices* field = VqPGameFieldServices::running();
    asset.setWorldLayer(field != nullptr ? field->worldLayer() : nullptr);
    if (field != nullptr) {
        asset.createPhysicsBody(field->physicsWorld(), true);
    }
    if ((asset.typeFlags() & kVqTypePowerup) != 0) {
        asset.setFollowsNode(true);
    }
}

} // namespace

// A null model leaves an object without frames. A self-containing animation still gets its bounds,
// which come only from children already present.
VqPAnimationObject::VqPAnimationObject(std::shared_ptr<VqModelAnimation> model, CCNode*,
                                       bool applySpawners)
    : m_model(std::move(model))
{
    if (m_model == nullptr) {
        return;
    }
    ConstructionGuard guard(m_model.get());
    if (guard.entered()) {
        buildFrames(applySpawners);
        attachFrames();
    } else {
        VqLog("VqPAnimationObject: animation '%s' contains itself through its frames; built without frames",
              m_model->name().c_str());
    }
    updateBoundingRect();
}

// Balances the one retain that record took for each node still held.
VqPAnimationObject::~VqPAnimationObject()
{
    for (const auto& [frame, node] : m_nodes) {
        node->release();
    }
    m_nodes.clear();
    m_model.reset();
    m_endCallback = nullptr;
}

void VqPAnimationObject::buildFrames(bool applySpawners)
{
    // A copy: building a frame may build other animations that touch the model graph.
    const std::vector<std::shared_ptr<VqModelObject>> frames = m_model->frames();
    for (const auto& frame : frames) {
        if (CCNode* node = makeFrameNode(frame, applySpawners)) {
            record(frame, node);
        }
    }
}

// Tests run in order: asset classes, then images, then labels. A null asset is returned as is when
// the factory declines, for example a power-up that lost its roll or a unit without an obstacle
// asset. Any other class is logged and gets no node.
CCNode* VqPAnimationObject::makeFrameNode(const std::shared_ptr<VqModelObject>& frame, bool applySpawners)
{
    if (isAssetFrame(frame)) {
        VqPObjectAsset* asset = VqPObjectAsset::create(frame);
        if (asset != nullptr) {
            placeAssetFrame(*asset, *frame, applySpawners);
        }
        return asset;
    }
    if (auto image = modelKindCast<VqModelObjectImage>(frame)) {
        // This changes the shared image model, not a copy.
        image->setStickToEdge(false);
        return VqPObjectImage::create(image, m_model->speed(), m_model->loop());
    }
    if (auto label = modelCast<VqModelObjectLabel>(frame)) {
        VqPObjectText* text = VqPObjectText::create(label);
        if (text != nullptr) {
            // Each text is tagged with its label model's id.
            text->setTag(static_cast<int>(label->id()));
            text->setWorldLayer(fieldWorldLayer());
        }
        return text;
    }
    VqLog("Warning uknown object type");
    return nullptr;
}

// Retains only on insert. A frame model listed twice keeps its first node, so the destructor's
// single release per entry stays balanced.
void VqPAnimationObject::record(const std::shared_ptr<VqModelObject>& frame, CCNode* node)
{
    if (m_nodes.emplace(frame, node).second) {
        node->retain();
    }
}

// Every node exists before this loop runs, so a parent's node is found whatever the map order is.
void VqPAnimationObject::attachFrames()
{
    for (const auto& [frame, node] : m_nodes) {
        CCNode* parent = this;
        // A parent outside the frames, or one that got no node, cannot hold the frame.
        if (auto parentModel = frame->firstParentObject()) {
            if (auto found = m_nodes.find(parentModel); found != m_nodes.end()) {
                parent = found->second;
            }
        }
        parent->addChild(node, frame->zDepth());
        // A text object places itself every frame.
        if (!isExactly<VqModelObjectLabel>(frame)) {
            placeFrame(*frame, *node);
        }
    }
}

// Positions are taken from the parent's centre. A frame at (10, -5) under a 200 by 100 parent goes
// to (110, 45). The node must already have a parent.
void VqPAnimationObject::placeFrame(const VqModelObject& frame, CCNode& node)
{
    const CCSize& parentSize = node.getParent()->getContentSize();
    const CCPoint position = frame.position(kPlacementTime, kPlacementState);
    node.setPosition(CCPoint(position.x + parentSize.width * 0.5f, position.y + parentSize.height * 0.5f));
    node.setRotation(frame.rotation(kPlacementTime, kPlacementState));
    const CCPoint scale = frame.scale(kPlacementTime, kPlacementState);
    node.setScaleX(scale.x);
    node.setScaleY(scale.y);
}

// Counts every model frame, including frames that got no node.
int VqPAnimationObject::frameCount() const
{
    return m_model != nullptr ? static_cast<int>(m_model->frames().size()) : 0;
}

// Null for a frame with no node, or with a node that was detached.
CCNode* VqPAnimationObject::nodeAtIndex(int index) const
{
    if (m_model == nullptr) {
        return nullptr;
    }
    const auto found = m_nodes.find(m_model->frame(index));
    return found != m_nodes.end() && found->second->getParent() != nullptr ? found->second : nullptr;
}

// Converted through saturatingInt.
int VqPAnimationObject::durationInFrames() const
{
    if (m_model == nullptr) {
        return 0;
    }
    // Rounded to float first, as the frame counts of the editor are.
    return saturatingInt(static_cast<float>(m_model->duration() * kFramesPerSecond));
}

// Each child's scaled content size is centred on its position, and the rectangles are united.
// Rotation is not taken in. Without children the bounds stay an empty rectangle.
void VqPAnimationObject::updateBoundingRect()
{
    m_bounds = CCRect();
    for (unsigned index = 0; index < getChildrenCount(); ++index) {
        const auto* child = static_cast<CCNode*>(getChildren()->objectAtIndex(index));
        const float width = child->getContentSize().width * child->getScaleX();
        const float height = child->getContentSize().height * child->getScaleY();
        const CCPoint& position = child->getPosition();
        m_bounds = m_bounds.united(CCRect(position.x - width * 0.5f, position.y - height * 0.5f, width, height));
    }
}

// Both restart and halt reset elapsed time. Restart then starts images and particles again, while
// halt stops them.
void VqPAnimationObject::restartAnimations()
{
    m_elapsed = 0.0f;
    forEachNode([](const VqModelObject&, CCNode& node) {
        if (auto* image = dynamic_cast<VqPObjectImage*>(&node)) {
            image->restart();
        } else if (auto* particles = dynamic_cast<VqPObjectAssetParticles*>(&node)) {
            particles->resetAll();
        }
    });
}

void VqPAnimationObject::haltAnimations()
{
    m_elapsed = 0.0f;
    forEachNode([](const VqModelObject&, CCNode& node) {
        if (auto* image = dynamic_cast<VqPObjectImage*>(&node)) {
            image->stopAnimation();
        } else if (auto* particles = dynamic_cast<VqPObjectAssetParticles*>(&node)) {
            particles->stopAll();
        }
    });
}

void VqPAnimationObject::pauseImageChildren()
{
    forEachNode([](const VqModelObject&, CCNode& node) {
        if (auto* image = dynamic_cast<VqPObjectImage*>(&node)) {
            image->pauseAnimation();
        }
    });
}

void VqPAnimationObject::resumeImageChildren()
{
    forEachNode([](const VqModelObject&, CCNode& node) {
        if (auto* image = dynamic_cast<VqPObjectImage*>(&node)) {
            image->resumeAnimation();
        }
    });
}

// Images are checked first, so an image node gets only the image call.
void VqPAnimationObject::setOpacityFactor(float factor)
{
    m_factor = factor;
    // By the node's class rather than the model's: images of button models get the
    // factor too, and an image node has no scene object's factor to take it.
    forEachNode([factor](const VqModelObject&, CCNode& node) {
        if (auto* image = dynamic_cast<VqPObjectImage*>(&node)) {
            image->setOpacityFactor(factor);
        } else if (auto* object = dynamic_cast<VqPObject*>(&node)) {
            object->setOpacityFactor(factor);
        }
    });
}

void VqPAnimationObject::setWorldLayer(CCNode* worldLayer)
{
    forEachNode([worldLayer](const VqModelObject&, CCNode& node) {
        if (auto* object = dynamic_cast<VqPObject*>(&node)) {
            object->setWorldLayer(worldLayer);
        }
    });
}

void VqPAnimationObject::showFrame(int frame)
{
    forEachNode([frame](const VqModelObject&, CCNode& node) {
        if (auto* image = dynamic_cast<VqPObjectImage*>(&node)) {
            image->showFrame(frame);
        }
    });
}

// The first scene-object ancestor answers. On reaching the camera, the answer comes from the
// animation object just below it. Any other kind of node in the chain gives 0.
int VqPAnimationObject::fieldZOrder() const
{
    const VqPAnimationObject* last = this;
    for (CCNode* parent = getParent(); parent != nullptr; parent = parent->getParent()) {
        if (auto* object = dynamic_cast<VqPObject*>(parent)) {
            return object->fieldZOrder();
        }
        if (dynamic_cast<VqPGameFieldCamera*>(parent) != nullptr) {
            return last->getZOrder();
        }
        last = dynamic_cast<VqPAnimationObject*>(parent);
        if (last == nullptr) {
            return 0;
        }
    }
    return 0;
}

// For example, at speed 2 and dt 0.016, elapsed grows by 0.032 per tick, so a duration of 1 ends
// on the 32nd visible tick.
void VqPAnimationObject::update(float dt)
{
    if (m_model == nullptr) {
        return;
    }
    // The end callback may make the owner let go of this object.
    retain();
    // Runs first so that the frame loops below never reach a released node.
    dropDetachedNodes();
    const float speed = m_model->speed();
    // Hidden animations do not advance. The end check still runs, though it can only fire if
    // elapsed already passed the duration.
    if (isVisible()) {
        m_elapsed += speed * dt;
    }
    // A NaN duration never compares greater: such an animation never ends.
    if (m_elapsed > m_model->duration()) {
        endReached();
    }
    if (isVisible()) {
        forEachFrame([dt, speed](const VqModelObject& frame, CCNode& node) {
            // Particles keep their own pace whatever the animation's speed.
            node.update(frame.typeHash() == typeHashOf<VqModelObjectParticles>() ? dt : speed * dt);
        });
    }
    release();
}

// Elapsed is reset before the callback runs. A looping animation carries on; otherwise images are
// paused and particles stopped.
void VqPAnimationObject::endReached()
{
    m_elapsed = 0.0f;
    if (m_endCallback) {
        m_endCallback();
    }
    if (m_model->loop()) {
        return;
    }
    forEachNode([](const VqModelObject&, CCNode& node) {
        if (auto* image = dynamic_cast<VqPObjectImage*>(&node)) {
            image->pauseAnimation();
        } else if (auto* particles = dynamic_cast<VqPObjectAssetParticles*>(&node)) {
            particles->stopAll();
        }
    });
}

// When attached, the parent's z order is reported instead of this node's own.
int VqPAnimationObject::getZOrder() const
{
    return getParent() != nullptr ? getParent()->getZOrder() : CCNode::getZOrder();
}

void VqPAnimationObject::setVisible(bool visible)
{
    CCNode::setVisible(visible);
    forEachFrame([visible](const VqModelObject&, CCNode& node) { node.setVisible(visible); });
}

// This node and its frame nodes take the parent's tag. Detaching keeps the tag they had.
void VqPAnimationObject::setParent(CCNode* parent)
{
    CCNode::setParent(parent);
    if (parent == nullptr) {
        return;
    }
    const int tag = parent->getTag();
    setTag(tag);
    forEachFrame([tag](const VqModelObject&, CCNode& node) { node.setTag(tag); });
}

void VqPAnimationObject::dropDetachedNodes()
{
    for (auto entry = m_nodes.begin(); entry != m_nodes.end();) {
        if (entry->second->getParent() == nullptr) {
            // Releases the retain from record before the entry is erased.
            entry->second->release();
            entry = m_nodes.erase(entry);
        } else {
            ++entry;
        }
    }
}

// Visits nodes in map order.
void VqPAnimationObject::forEachNode(const std::function<void(const VqModelObject&, CCNode&)>& action) const
{
    for (const auto& [frame, node] : m_nodes) {
        if (node->getParent() != nullptr) {
            action(*frame, *node);
        }
    }
}

// Visits nodes in the model's frame order, skipping frames without an attached node. A frame
// listed twice is visited twice.
void VqPAnimationObject::forEachFrame(const std::function<void(const VqModelObject&, CCNode&)>& action) const
{
    if (m_model == nullptr) {
        return;
    }
    // A copy: a frame's update may change what the model holds.
    const std::vector<std::shared_ptr<VqModelObject>> frames = m_model->frames();
    for (const auto& frame : frames) {
        if (auto found = m_nodes.find(frame); found != m_nodes.end() && found->second->getParent() != nullptr) {
            action(*frame, *found->second);
        }
    }
}
