/*
 * Keeps the drawing order of a group's members in the world layer in step with their positions,
 * once per frame. update gathers the layer's children that takesPart admits and stable-sorts them
 * with compare. It then gives them consecutive z orders starting from the lowest z order among
 * them, but never starting above 10000.
 */
#include "objects/powerups/VqPObjectGroup.h"

#include "catalogue/fieldobjects/VqModelObjectGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Start value of the minimum: if every member's z order exceeds 10000, the numbering starts at
// 10000.
constexpr int kHighestFirstZOrder = 10000;

float sortable(float coordinate)
{
    // Mapping NaN to 0 keeps compare a strict weak ordering, which std::stable_sort requires.
    return std::isnan(coordinate) ? 0.0f : coordinate;
}

} // namespace

VqPObjectGroup::VqPObjectGroup(std::shared_ptr<VqModelObjectGroup> model)
    : VqPObject(model), m_groupModel(std::move(model))
{
    VqPObjectGroup::setTypeFlags(kVqTypeGroup);
}

VqPObjectGroup* VqPObjectGroup::create(const std::shared_ptr<VqModelObjectGroup>& model)
{
    auto* group = new VqPObjectGroup(model);
    group->autorelease();
    return group;
}

bool VqPObjectGroup::takesPart(const VqPObject& object) const
{
    // A character joins whenever the group model counts at least one character. That holds only if
    // its flags equal kVqTypeCharacter exactly, with no other flag set.
    return m_groupModel->hasChild(object.model()) ||
           (object.typeFlags() == kVqTypeCharacter && m_groupModel->characterCount() > 0);
}

void VqPObjectGroup::update(float)
{
    CCNode* layer = worldLayer();
    if (m_groupModel == nullptr || !m_groupModel->autoDepthSorting() || m_groupModel->children().empty() ||
        layer == nullptr) {
        return;
    }
    std::vector<VqPObject*> members;
    int lowest = kHighestFirstZOrder;
    for (unsigned int i = 0; i < layer->getChildrenCount(); ++i) {
        auto* object = dynamic_cast<VqPObject*>(layer->getChildren()->objectAtIndex(i));
        if (object != nullptr && takesPart(*object)) {
            members.push_back(object);
            lowest = std::min(lowest, object->getZOrder());
        }
    }
    // Stable, so members with equal coordinates keep their order in the layer. Members with z
    // orders 5, 9 and 7 end as 5, 6 and 7 in sorted order.
    std::stable_sort(members.begin(), members.end(),
                     [this](const VqPObject* a, const VqPObject* b) { return compare(*a, *b); });
    // The engine only records the new orders here and sorts the children at the next
    // visit, so the field's walk over these siblings stays safe.
    for (VqPObject* member : members) {
        member->setZOrder(lowest++);
    }
}

bool VqPObjectGroup::compare(const VqPObject& a, const VqPObject& b) const
{
    const bool byY = m_groupModel->sortDirection() == "gAxisX";
    const float pa = sortable(byY ? a.getPositionY() : a.getPositionX());
    const float pb = sortable(byY ? b.getPositionY() : b.getPositionX());
    // For example, with "gSortAsc" and y values 10 and 20, the member at 20 sorts first and takes
    // the lower z order, so it is drawn below.
    return m_groupModel->sortOrder() == "gSortAsc" ? pa > pb : pa < pb;
}
