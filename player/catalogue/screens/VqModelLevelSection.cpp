/*
 * Builds level sections from their attribute table and copies them. A copy always takes the
 * attributes and the two running values. clone then registers the copy when asked and fills its
 * children. A shallow copy shares the source's children. A deep copy clones each non-linker child
 * and keeps source-to-copy pairs in a map, which later passes use to point groups and linkers at
 * the copied objects.
 */
#include "catalogue/screens/VqModelLevelSection.h"

#include "catalogue/gameobjects/VqModelLinker.h"
#include "catalogue/fieldobjects/VqModelObjectGroup.h"

#include <unordered_map>

namespace {

using CopyMap = std::unordered_map<const VqModel*, std::shared_ptr<VqModel>>;

std::shared_ptr<VqModel> copyOf(const CopyMap& copies, const std::shared_ptr<VqModel>& model)
{
    // The map is keyed by the source's raw pointer; a null model, or one that was not copied,
    // gives empty.
    auto found = model ? copies.find(model.get()) : copies.end();
    return found != copies.end() ? found->second : nullptr;
}

} // namespace

const auto& VqModelLevelSection::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelLevelSection::m_initSection, "Init Section"),
        vqAttribute(&VqModelLevelSection::m_muted, "Muted"),
        vqAttribute(&VqModelLevelSection::m_solo, "Solo"),
        vqAttribute(&VqModelLevelSection::m_startDistance, "Start Distance"),
        vqAttribute(&VqModelLevelSection::m_endDistance, "End Distance", -1.0f),
        vqAttribute(&VqModelLevelSection::m_width, "Width"),
        vqAttribute(&VqModelLevelSection::m_playCooldown, "Play Cooldown"),
    };
    return table;
}

VqModelLevelSection::VqModelLevelSection(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelLevelSection::VqModelLevelSection(const VqModelLevelSection& source)
    : VqModelClass(source), cooldownCounter(source.cooldownCounter), placedDistance(source.placedDistance)
{
    attributeTable().bind(*this);
}

std::shared_ptr<VqModel> VqModelLevelSection::clone(bool deep, bool registerCopy) const
{
    auto copy = makeModel<VqModelLevelSection>(*this);
    if (registerCopy) {
        copy->registerIfOwnerRegistered(*this);
    }
    copy->copySectionChildren(*this, deep, registerCopy);
    return copy;
}

void VqModelLevelSection::setMuted(bool muted)
{
    if (m_muted) {
        m_muted->setValue(muted);
    }
}

void VqModelLevelSection::setSolo(bool solo)
{
    if (m_solo) {
        m_solo->setValue(solo);
    }
}

std::shared_ptr<VqModelObject> VqModelLevelSection::objectAt(unsigned index) const
{
    // The index is unsigned, so a single bound check covers every out-of-range value.
    return index < objects().size() ? objects()[index] : nullptr;
}

void VqModelLevelSection::copySectionChildren(const VqModelLevelSection& source, bool deep, bool registerCopies)
{
    // Existing children are cleared first, so the result mirrors the source instead of being
    // appended to it.
    removeAllChildren(true);
    const std::vector<std::shared_ptr<VqModel>> sourceChildren = source.children();
    if (!deep) {
        for (const auto& child : sourceChildren) {
            addChild(child, true);
        }
        return;
    }
    CopyMap copies;
    for (const auto& child : sourceChildren) {
        // Linkers are left for the last pass, which copies them only when both of their ends were
        // copied.
        if (!modelCast<VqModelLinker>(child)) {
            auto childCopy = child->clone(true, registerCopies);
            addChild(childCopy, true);
            copies.emplace(child.get(), std::move(childCopy));
        }
    }
    // A group's own copy takes no children: it gets the copies of what it grouped, or
    // the very model when that was not a child of the section.
    for (const auto& group : source.childrenOfType<VqModelObjectGroup>()) {
        const auto groupCopy = copyOf(copies, group);
        // A group that was not copied is passed over.
        if (!groupCopy) {
            continue;
        }
        for (const auto& grouped : std::vector<std::shared_ptr<VqModel>>(group->children())) {
            const auto groupedCopy = copyOf(copies, grouped);
            // If a group held A, a section child, and B, which is not, its copy gets A's copy and
            // B itself.
            groupCopy->addChild(groupedCopy ? groupedCopy : grouped, true);
        }
    }
    for (const auto& linker : source.childrenOfType<VqModelLinker>()) {
        auto objectA = castToModelObject(copyOf(copies, linker->objectA()));
        auto objectB = castToModelObject(copyOf(copies, linker->objectB()));
        // A linker joined to an object that has no copy, such as one outside the section, is left
        // out of the copy.
        if (!objectA || !objectB) {
            continue;
        }
        auto linkerCopy = std::static_pointer_cast<VqModelLinker>(linker->clone(true, registerCopies));
        // setObjects points the linker copy at the two copied objects.
        linkerCopy->setObjects(objectA, objectB, true);
        // Added after every other child, so linkers come last in the copy's child order.
        addChild(linkerCopy, true);
    }
}
