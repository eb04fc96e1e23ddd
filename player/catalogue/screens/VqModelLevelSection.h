// VqModelLevelSection: one stretch of the game field as the editor lays it out: the
// objects it places (its children that are objects, in the order they were added) and
// when the game field may place it ("Init Section", "Solo", "Start Distance" and
// "End Distance", -1 for no end, "Play Cooldown"). The game field keeps two running
// values here. A deep copy copies the objects and makes the copy's groups and linkers
// refer to the copied objects.
#pragma once

#include "catalogue/VqChildListModel.h"
#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/objects/VqModelObject.h"
#include "catalogue/VqSaturatingInt.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqModelClass.h"

#include <memory>
#include <string>

class VqModelLevelSection
    : public VqModelClass<VqModelLevelSection, VqChildListModel<VqModel, VqModelObject, &castToModelObject>, VqModel> {
public:
    static constexpr const char kClassName[] = "VqModelLevelSection";

    explicit VqModelLevelSection(const std::string& name = "");
    // Takes the attributes and both running values; the object list fills as children
    // are added.
    VqModelLevelSection(const VqModelLevelSection& source);

    // Shallow: the copy shares the children. Deep: the copy's objects are copies, its
    // groups hold the copies of what the source's groups held, and each linker whose two
    // objects were copied joins the copies (linkers come last); other linkers are left out.
    std::shared_ptr<VqModel> clone(bool deep, bool registerCopy) const override;

    bool initSection() const { return attributeValue(m_initSection); }
    bool isMuted() const { return attributeValue(m_muted); }
    bool solo() const { return attributeValue(m_solo); }
    float startDistance() const { return attributeValue(m_startDistance); }
    // Negative: the section has no end.
    float endDistance() const { return attributeValue(m_endDistance); }
    float width() const { return attributeValue(m_width); }
    int playCooldown() const { return saturatingInt(attributeValue(m_playCooldown)); }
    // Each notifies when the value changed.
    void setMuted(bool muted);
    void setSolo(bool solo);

    const List& objects() const { return typedChildren(); }
    // Empty past the end.
    std::shared_ptr<VqModelObject> objectAt(unsigned index) const;

    // Kept by the game field: sections still cooling down, and where the section was
    // last placed (distance in points).
    int cooldownCounter = 0;
    float placedDistance = 0.0f;

private:
    static const auto& attributeTable();
    void copySectionChildren(const VqModelLevelSection& source, bool deep, bool registerCopies);

    VqAttributeBool* m_initSection = nullptr;
    VqAttributeBool* m_muted = nullptr;
    VqAttributeBool* m_solo = nullptr;
    VqAttributeFloat* m_startDistance = nullptr;
    VqAttributeFloat* m_endDistance = nullptr;
    VqAttributeFloat* m_width = nullptr;
    VqAttributeFloat* m_playCooldown = nullptr;
};
