// The game field's object creation: level sections queued by the streaming become
// run-time objects at most 20 models per frame, each entry in turn, and a section's
// objects start moving together once the last of them exists. Also the making of one
// object in the world (from a section, or at an exit teleport) and of the characters of
// the sections that start a level.
#include "screens/VqPScreenScene.h"

#include "objects/base/VqPObject.h"

#include "screens/VqPGameFieldCamera.h"
#include "screens/VqPScreensController.h"
#include "screens/field/VqFieldPlacement.h"
#include "services/VqLog.h"
#include "services/VqScoreStore.h"

#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/fieldobjects/VqModelObjectGroup.h"
#include "catalogue/gameobjects/VqModelObjectLabel.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "model/VqModelController.h"
#include "objects/base/VqPObjectAsset.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/powerups/VqPObjectAssetMirror.h"
#include "objects/powerups/VqPObjectGroup.h"
#include "objects/widgets/VqColorSprite.h"
#include "objects/widgets/VqPObjectButton.h"
#include "objects/widgets/VqPObjectText.h"

#include "base/CCArray.h"
#include "menus/CCMenu.h"
#include "sprites/CCSprite.h"

#include <box2d/b2_body.h>

namespace {

// Object models made per entry and call: a section of n models takes n / 20 + 1 calls.
constexpr int kModelsPerCall = 20;
// The tag of the menu that holds a section's button.
constexpr int kButtonMenuTag = 100;
constexpr float kNoSpriteButtonSide = 100.0f;

void setBodyEnabled(VqPObject& object, bool enabled)
{
    if (b2Body* body = object.body()) {
        body->SetEnabled(enabled);
    }
}

// A checkpoint power-up standing where the current checkpoint was taken: not offered
// again. No current record (no world) compares with nothing.
bool isReachedCheckpoint(const VqPObject& object)
{
    if (object.typeFlags() != kVqTypePowerup) {
        return false;
    }
    const auto model = modelKindCast<VqModelObjectAssetPowerup>(object.model());
    if (!model || model->powerupType() != "kPowerupCheckpoint") {
        return false;
    }
    const CheckpointRecord* record = currentCheckpointRecord();
    return record != nullptr && record->position.equals(object.getPosition());
}

// The three images of a section button: the model's picture, darkened when selected and
// more when disabled; a clear square without a picture (no selected or disabled image).
struct ButtonImages {
    CCSprite* normal = nullptr;
    CCSprite* selected = nullptr;
    CCSprite* disabled = nullptr;
    bool owned = false; // each of the three holds one reference of ours
};

CCSprite* tintedSprite(const VqModelSpriteContainer& container, GLubyte shade)
{
    CCSprite* sprite = container.getSprite(1.0f, true);
    if (sprite != nullptr) {
        sprite->setColor(ccColor3B{shade, shade, shade});
    }
    return sprite;
}

ButtonImages buttonImages(const VqModelObjectButton& model)
{
    ButtonImages images;
    const auto container = model.spriteContainer();
    if (container && !container->sprites().empty()) {
        images.normal = container->getSprite(1.0f, true);
        images.selected = tintedSprite(*container, 128);
        images.disabled = tintedSprite(*container, 60);
        images.owned = true;
    }
    if (images.normal == nullptr) {
        images.normal = createColorSprite(CCSize(kNoSpriteButtonSide, kNoSpriteButtonSide), ccColor4B{0, 0, 0, 0});
    }
    return images;
}

void releaseImages(const ButtonImages& images)
{
    if (!images.owned) {
        return;
    }
    for (CCSprite* sprite : {images.normal, images.selected, images.disabled}) {
        if (sprite != nullptr) {
            sprite->release();
        }
    }
}

} // namespace

bool VqPScreenScene::processObjectCreationQueue()
{
    if (m_creationQueue.empty()) {
        return true;
    }
    // A copy: making objects may queue more sections.
    ObjectCreationEntry entry = m_creationQueue.front();
    const int count = static_cast<int>(entry.section->objects().size());
    const int end = entry.nextIndex + kModelsPerCall;
    int index = entry.nextIndex;
    for (; index < end && index < count; ++index) {
        createQueuedModel(entry, entry.section->objectAt(static_cast<unsigned>(index)));
    }
    m_creationQueue.erase(m_creationQueue.begin());
    if (index == end) {
        // The sections being created take turns, 20 models each.
        entry.nextIndex = end;
        m_creationQueue.push_back(entry);
        return false;
    }
    finishCreationEntry(entry);
    return true;
}

void VqPScreenScene::createQueuedModel(const ObjectCreationEntry& entry, const std::shared_ptr<VqModelObject>& model)
{
    if (!model || model->isHidden()) {
        return;
    }
    CCNode* made = nullptr;
    if (auto label = modelKindCast<VqModelObjectLabel>(model)) {
        made = createLabelObject(label, entry.offset);
    } else if (auto button = modelKindCast<VqModelObjectButton>(model)) {
        made = createButtonMenu(button);
    } else if (auto group = modelKindCast<VqModelObjectGroup>(model)) {
        if (VqPObject* object = VqPObjectGroup::create(group)) {
            placeInWorld(object, group->zDepth());
            made = object;
        }
    } else if (VqPObject* object = createObject(model, entry.section->id(), entry.offset, true)) {
        object->setMovementEnabled(false);
        setBodyEnabled(*object, false);
        made = object;
    }
    if (made != nullptr) {
        entry.created->addObject(made);
    }
}

VqPObject* VqPScreenScene::createLabelObject(const std::shared_ptr<VqModelObjectLabel>& model, const CCPoint& offset)
{
    VqPObjectText* text = VqPObjectText::create(model);
    text->setPosition(text->getPosition() + offset);
    text->setTag(static_cast<int>(model->id()));
    placeInWorld(text, model->zDepth());
    text->update(0.0f);
    return text;
}

CCNode* VqPScreenScene::createButtonMenu(const std::shared_ptr<VqModelObjectButton>& model)
{
    CCMenu* menu = CCMenu::create(model->blockTouch());
    menu->setAnchorPoint(CCPoint(0.0f, 0.0f));
    menu->setPosition(CCPoint(0.0f, 0.0f));
    menu->setTag(kButtonMenuTag);
    const ButtonImages images = buttonImages(*model);
    // Section buttons stay where the model puts them, whatever the section's offset.
    if (VqPObjectButton* button = VqPObjectButton::create(images.normal, images.selected, images.disabled)) {
        button->setPosition(model->isStickToEdge() ? model->screenPosition(0.0f, 0) : model->position(0.0f, 0));
        button->setRotation(model->rotation(0.0f, 0));
        const CCPoint scale = model->scale(0.0f, 0);
        button->setScaleX(scale.x);
        button->setScaleY(scale.y);
        button->setAutohideDelay(model->autohide());
        button->setTarget(this, menu_selector(VqPScreen::onButton));
        button->setModel(model);
        button->update(0.0f);
        menu->addChild(button, 0);
    }
    releaseImages(images);
    menu->setTouchPriority(-model->zDepth());
    m_worldLayer->addChild(menu, model->zDepth());
    return menu;
}

void VqPScreenScene::finishCreationEntry(const ObjectCreationEntry& entry)
{
    // The whole section exists: its objects start to move and collide at one moment.
    for (CCObject* item : *entry.created) {
        if (auto* object = dynamic_cast<VqPObject*>(item)) {
            object->setMovementEnabled(true);
            setBodyEnabled(*object, true);
        }
    }
    applySectionLinkers(*entry.section, entry.created);
    entry.created->removeAllObjects();
    entry.created->release();
}

VqPObject* VqPScreenScene::createObject(const std::shared_ptr<VqModelObject>& model, std::uint32_t sectionId,
                                        const CCPoint& offset, bool checkCharacter)
{
    VqPObjectAsset* object = VqPObjectAsset::create(model);
    if (object == nullptr) {
        return nullptr;
    }
    // Characters are placed only by the section the game started in.
    if (checkCharacter && object->typeFlags() == kVqTypeCharacter &&
        sectionId != VqPScreensController::sharedInstance()->levelSectionId()) {
        discardCharacter(*object);
        return nullptr;
    }
    object->setSpawner(model->hasSpawner());
    object->setSectionId(sectionId);
    object->setPosition(object->getPosition() + offset);
    object->setTag(static_cast<int>(model->id()));
    if (isReachedCheckpoint(*object)) {
        return nullptr;
    }
    placeInWorld(object, model->zDepth());
    object->createPhysicsBody(m_physicsWorld, true);
    object->update(0.0f);
    if (auto* mirror = dynamic_cast<VqPObjectAssetMirror*>(object)) {
        m_mirrors.push_back(mirror);
        mirror->setRegisteringField(*this);
    }
    return object;
}

VqPObject* VqPScreenScene::createObjectAt(const std::shared_ptr<VqModelObject>& model, CCNode* target)
{
    VqPObjectAsset* object = VqPObjectAsset::create(model);
    if (object == nullptr) {
        return nullptr;
    }
    object->setPosition(CCPoint(0.0f, 0.0f));
    m_worldLayer->addChild(object, model->zDepth());
    if (target != nullptr) {
        applyPlacement(*object, exitPlacement(CCAffineTransformConcat(object->nodeToParentTransform(),
                                                                      target->nodeToParentTransform())));
    }
    object->setSpawner(model->hasSpawner());
    object->setWorldLayer(m_worldLayer);
    object->createPhysicsBody(m_physicsWorld, true);
    if (object->typeFlags() == kVqTypeCharacter && object->body() == nullptr) {
        discardCharacter(*object);
        return nullptr;
    }
    object->update(0.0f);
    return object;
}

void VqPScreenScene::discardCharacter(VqPObject& character)
{
    character.setState(kVqStateFinished);
    // Making a character lists it with the controllers; a discarded one must not stay.
    if (auto* listed = dynamic_cast<VqPObjectAssetCharacter*>(&character)) {
        m_inputController->removeCharacter(listed);
        if (VqPInputController* shared = VqPInputController::existingController()) {
            shared->removeCharacter(listed);
        }
    }
    character.removeFromParent();
}

void VqPScreenScene::placeInWorld(VqPObject* object, int zOrder)
{
    m_worldLayer->addChild(object, zOrder);
    object->setWorldLayer(m_worldLayer);
}

void VqPScreenScene::createInitSectionCharacters(std::uint32_t sectionId)
{
    if (!VqPInputController::sharedController()->characters().empty()) {
        return;
    }
    const VqModelController& models = *VqModelController::sharedInstance();
    const auto section = models.getModelAs<VqModelLevelSection>(sectionId);
    const auto screen = section ? parentScreenScene(*section) : nullptr;
    // A section of another field (or none) places nobody here.
    if (!screen || screen.get() != model().get()) {
        return;
    }
    for (const auto& initSection : models.getModels<VqModelLevelSection>()) {
        if (!initSection->initSection() || !initSection->hasParent(screen)) {
            continue;
        }
        for (const auto& object : initSection->objects()) {
            if (modelKindCast<VqModelObjectAssetCharacter>(object) && !object->isHidden()) {
                createObject(object, initSection->id(), CCPoint(0.0f, 0.0f), false);
            }
        }
    }
}

void VqPScreenScene::setMagnet(bool on)
{
    m_magnetActive = on;
}
