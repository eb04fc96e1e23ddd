/*
 * Defines the game-field screen's attribute table and the steps that keep its cached components
 * and shared characters right after loading or copying. Once connections are unpacked from a
 * message pack or a dictionary, cacheFirstChildren refreshes the forced-movement and
 * deletion-threshold components that override the speed and threshold getters. A deep copy of
 * children is followed by a pass that swaps each group's characters for the init section's
 * character of the same Z Depth. containsModel and objects extend the menu screen's answers one
 * level into the level sections.
 */
#include "catalogue/screens/VqModelScreenScene.h"

#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/fieldobjects/VqModelObjectGroup.h"

#include <algorithm>

namespace {

using Characters = std::vector<std::shared_ptr<VqModelObjectAssetCharacter>>;

// Puts the first init character of the same Z Depth in the character's place.
void shareCharacter(VqModel& group, const std::shared_ptr<VqModelObjectAssetCharacter>& character,
                    const Characters& initCharacters)
{
    for (const auto& initCharacter : initCharacters) {
        if (initCharacter->zDepth() != character->zDepth()) {
            continue;
        }
        // Inserting at the old character's index and then removing the old one leaves the new one
        // in the same slot: for [a, c, b] with c at 1, inserting i gives [a, i, c, b], and
        // removing c gives [a, i, b].
        group.insertChild(initCharacter, group.indexOfChild(character), true);
        // A group that refuses the init character (it would close a cycle) keeps its own.
        if (group.hasChild(initCharacter)) {
            group.removeChild(character, true);
        }
        // Only the first init character of a matching depth is tried, accepted or not; a character
        // with no match at its depth stays.
        return;
    }
}

} // namespace

const auto& VqModelScreenScene::attributeTable()
{
    using Self = VqModelScreenScene;
    // Entries without a default take whatever vqAttribute gives for that type.
    static const VqAttributeTable table{
        vqAttribute(&Self::m_gravity, "Gravity", CCPoint(0.0f, -50.0f)),
        vqAttribute(&Self::m_timeWarp, "Time Warp", 1.0f),
        vqAttribute(&Self::m_gameSpeedMin, "Game Speed Min"),
        vqAttribute(&Self::m_gameSpeedMax, "Game Speed Max"),
        vqAttribute(&Self::m_speedIncrease, "Speed Increase"),
        vqAttribute(&Self::m_friction, "Friction"),
        vqAttribute(&Self::m_velocityDrag, "Velocity Drag", 1.0f),
        vqAttribute(&Self::m_bounce, "Bounce"),
        vqAttribute(&Self::m_scoreMultiplier, "Score Multiplier", 1.0f),
        vqAttribute(&Self::m_gameDirection, "Game Direction"),
        vqAttribute(&Self::m_cameraSmooth, "Camera Smooth", 0.2f),
        vqAttribute(&Self::m_alignCameraBorders, "Align Camera Borders"),
        vqAttribute(&Self::m_backDeletionThreshold, "Back Deletion Threshold", 300.0f),
        vqAttribute(&Self::m_sidesDeletionThreshold, "Sides Deletion Threshold", 550.0f),
        vqAttribute(&Self::m_objectFrameRect, "Object Frame Rect", CCRect(0.0f, 0.0f, 1.0f, 1.0f)),
        vqAttribute(&Self::m_objectFrameState1, "Object Frame State 1"),
        vqAttribute(&Self::m_objectFrameState2, "Object Frame State 2"),
        vqAttribute(&Self::m_objectFrameState3, "Object Frame State 3"),
        vqAttribute(&Self::m_objectFrameState4, "Object Frame State 4"),
    };
    return table;
}

std::shared_ptr<VqModelScreenScene> VqModelScreenScene::findByName(const std::string& key)
{
    // Looks only among models of exactly this class, so a menu screen with the same key is never
    // returned; a missing key yields a new, registered game field.
    return findOrCreateKeyedScreen<VqModelScreenScene>(key);
}

VqModelScreenScene::VqModelScreenScene(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelScreenScene::VqModelScreenScene(const VqModelScreenScene& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

void VqModelScreenScene::unpackConnections(const VqMessagePack& map)
{
    VqModelClass::unpackConnections(map);
    // Runs after the base call so the children are linked when the cache picks the first
    // components from them.
    cacheFirstChildren();
}

void VqModelScreenScene::initConnectionsWithDictionary(CCDictionary* dictionary)
{
    VqModelClass::initConnectionsWithDictionary(dictionary);
    cacheFirstChildren();
}

void VqModelScreenScene::copyChildrenFrom(const std::shared_ptr<VqModel>& source, bool deep, bool registerCopies,
                                          bool silent)
{
    VqModelClass::copyChildrenFrom(source, deep, registerCopies, silent);
    // Only a deep copy re-shares characters.
    if (deep) {
        shareInitCharacters();
    }
}

void VqModelScreenScene::shareInitCharacters()
{
    const auto init = initLevelSection();
    // Without an init section there is nothing to share, and the copied characters stay as they
    // are.
    if (!init) {
        return;
    }
    // Taken once, in the init section's child order, so the first character of each depth is the
    // one shared.
    const Characters initCharacters = init->childrenOfType<VqModelObjectAssetCharacter>();
    for (const auto& section : levelSections()) {
        if (section == init) {
            continue;
        }
        // Only characters directly inside a section's groups are replaced; characters placed
        // directly on a section are left alone.
        for (const auto& group : section->childrenOfType<VqModelObjectGroup>()) {
            // childrenOfType hands out a copy: the group's own list changes meanwhile.
            for (const auto& character : group->childrenOfType<VqModelObjectAssetCharacter>()) {
                shareCharacter(*group, character, initCharacters);
            }
        }
    }
}

bool VqModelScreenScene::containsModel(const std::shared_ptr<VqModel>& model) const
{
    // The base checks the screen's own direct children; deeper nesting, such as a model inside a
    // group on a section, does not count.
    if (VqModelClass::containsModel(model)) {
        return true;
    }
    return std::any_of(levelSections().begin(), levelSections().end(),
                       [&](const auto& section) { return section->hasChild(model); });
}

std::vector<std::shared_ptr<VqModelObject>> VqModelScreenScene::objects() const
{
    // Order: the screen's own objects, then each section's, section by section.
    std::vector<std::shared_ptr<VqModelObject>> all = VqModelClass::objects();
    for (const auto& section : levelSections()) {
        all.insert(all.end(), section->objects().begin(), section->objects().end());
    }
    return all;
}

std::shared_ptr<VqModelLevelSection> VqModelScreenScene::initLevelSection() const
{
    // When several sections are marked, the first in child order wins.
    for (const auto& section : levelSections()) {
        if (section->initSection()) {
            return section;
        }
    }
    return nullptr;
}

float VqModelScreenScene::gameSpeedMin() const
{
    // A present component replaces the attribute entirely, whatever the attribute holds.
    return forcedMovement() ? forcedMovement()->forceMin() : attributeValue(m_gameSpeedMin);
}

float VqModelScreenScene::gameSpeedMax() const
{
    return forcedMovement() ? forcedMovement()->forceMax() : attributeValue(m_gameSpeedMax);
}

float VqModelScreenScene::speedIncrease() const
{
    return forcedMovement() ? forcedMovement()->forceIncrease() : attributeValue(m_speedIncrease);
}

float VqModelScreenScene::backDeletionThreshold() const
{
    return deletionThreshold() ? deletionThreshold()->backDeletionThreshold() : attributeValue(m_backDeletionThreshold);
}

float VqModelScreenScene::sidesDeletionThreshold() const
{
    return deletionThreshold() ? deletionThreshold()->sidesDeletionThreshold()
                               : attributeValue(m_sidesDeletionThreshold);
}

int VqModelScreenScene::objectFrameState(unsigned edge) const
{
    // Edge n reads "Object Frame State n+1": edge 2 gives m_objectFrameState3.
    const VqAttributeFrameEdgeState* states[] = {m_objectFrameState1, m_objectFrameState2, m_objectFrameState3,
                                                 m_objectFrameState4};
    // An attribute that was never created gives 0, as an out-of-range edge does.
    if (edge >= std::size(states) || !states[edge]) {
        return 0;
    }
    return states[edge]->number();
}

std::shared_ptr<VqModelScreenScene> parentScreenScene(const VqModel& model)
{
    // Checked in the order parents() gives; the first match wins.
    for (const auto& parent : model.parents()) {
        if (auto scene = modelCast<VqModelScreenScene>(parent)) {
            return scene;
        }
    }
    return nullptr;
}
