// The keyboard and gamepad highlight: the menu items of the screen in map order, one of
// them selected, moved to the nearest item in a direction.
#include "screens/VqPScreen.h"

#include "services/VqLog.h"

#include "catalogue/objects/VqModelObject.h"

#include "menus/CCMenuItem.h"

#include <cmath>

namespace {

// Directions 12 to 15 are the only ones searched, since isDirection tests that range; up and right
// look for a positive main offset, down and left for a negative one.
constexpr int kUp = 12;
constexpr int kDown = 13;
constexpr int kLeft = 14;
constexpr int kRight = 15;
// Items further to the side than this are never reached.
constexpr float kMaxSideOffset = 100.0f;
// The starting best distance and best side offset, larger than any offset an item reached through
// kMaxSideOffset is expected to have.
constexpr float kFarAway = 1000000.0f;

// The offsets of `item` from `from` along the direction (main) and across it (side).
struct Offsets {
    float main;
    float side;
};

// Up and down measure along y and across x; left and right the reverse. For example, from
// (100,100) an item at (130,180) searched upward gives main 80 and side 30.
Offsets offsetsFrom(const CCPoint& from, const CCMenuItem& item, int direction)
{
    const CCPoint& position = item.getPosition();
    const float dx = position.x - from.x;
    const float dy = position.y - from.y;
    return direction == kUp || direction == kDown ? Offsets{dy, dx} : Offsets{dx, dy};
}

bool movesForward(int direction)
{
    return direction == kUp || direction == kRight;
}

// The test is strict, so an item level with the start (main 0) is never a target.
bool onMovingSide(float main, int direction)
{
    return movesForward(direction) ? main > 0.0f : main < 0.0f;
}

// The nearest item along the direction; among items equally near, the one least to the
// side.
class HighlightSearch {
public:
    HighlightSearch(const CCPoint& from, int direction) : m_from(from), m_direction(direction) {}

    // An item that sets a new best is also pushed as a candidate, because distance then equals
    // m_best. Items pushed at an older, larger best stay in the list. For example, items at 80 and
    // then 50 both go in, and target() keeps only the one at 50.
    void consider(CCMenuItem& item)
    {
        const Offsets offsets = offsetsFrom(m_from, item, m_direction);
        if (std::fabs(offsets.side) > kMaxSideOffset || !isDirection()) {
            return;
        }
        const float distance = std::fabs(offsets.main);
        if (onMovingSide(offsets.main, m_direction) && distance < m_best) {
            m_best = distance;
            m_target = &item;
        }
        if (onMovingSide(offsets.main, m_direction) && distance == m_best) {
            m_candidates.push_back(&item);
        }
    }

    // Only candidates whose main offset still equals the final best count, and the one least to
    // the side wins. The strict comparison keeps the earliest of equal sides. With no candidate
    // the result is null.
    CCMenuItem* target()
    {
        VqLog("selected button pos: %f %f", m_from.x, m_from.y);
        float bestSide = kFarAway;
        for (CCMenuItem* candidate : m_candidates) {
            const CCPoint& position = candidate->getPosition();
            VqLog("checking buttons with same axis distance: %f %f", position.x, position.y);
            const Offsets offsets = offsetsFrom(m_from, *candidate, m_direction);
            if (std::fabs(offsets.main) == m_best && std::fabs(offsets.side) < bestSide) {
                bestSide = std::fabs(offsets.side);
                m_target = candidate;
            }
        }
        return m_target;
    }

private:
    bool isDirection() const { return m_direction >= kUp && m_direction <= kRight; }

    CCPoint m_from;
    int m_direction;
    float m_best = kFarAway;
    CCMenuItem* m_target = nullptr;
    std::vector<CCMenuItem*> m_candidates;
};

} // namespace

// The first selected menu item in map order; null when no item is selected.
CCMenuItem* VqPScreen::highlightedItem() const
{
    for (const auto& [model, node] : m_objectsByModel) {
        auto* item = dynamic_cast<CCMenuItem*>(node);
        if (item != nullptr && item->isSelected()) {
            return item;
        }
    }
    return nullptr;
}

// The menu item whose model has the greatest zDepth wins, and >= lets a later item in map order
// take a tie. Depths below 0 are never chosen, and no other item is unselected first.
void VqPScreen::highlightDefaultButton()
{
    VqLog("VqPScreenUi -  hilightDefaultButton");
    CCMenuItem* chosen = nullptr;
    int chosenDepth = 0;
    for (const auto& [model, node] : m_objectsByModel) {
        auto* item = dynamic_cast<CCMenuItem*>(node);
        const auto object = modelKindCast<VqModelObject>(model);
        if (item != nullptr && object && object->zDepth() >= chosenDepth) {
            chosen = item;
            chosenDepth = object->zDepth();
        }
    }
    if (chosen != nullptr) {
        chosen->selected();
    }
}

void VqPScreen::activateHighlightedButton()
{
    VqLog("press hilight button");
    if (CCMenuItem* item = highlightedItem()) {
        VqLog("button activated");
        item->activate();
    }
}

// With nothing selected, the first menu item in map order is selected and becomes the start. When
// no item lies in the direction, the current item stays selected.
void VqPScreen::moveHighlight(int direction)
{
    VqLog("hlight button: %d", direction);
    CCMenuItem* current = highlightedItem();
    for (auto entry = m_objectsByModel.begin(); current == nullptr && entry != m_objectsByModel.end(); ++entry) {
        current = dynamic_cast<CCMenuItem*>(entry->second);
        if (current != nullptr) {
            current->selected();
        }
    }
    if (current == nullptr) {
        return;
    }
    HighlightSearch search(current->getPosition(), direction);
    for (const auto& [model, node] : m_objectsByModel) {
        auto* item = dynamic_cast<CCMenuItem*>(node);
        // Skipping selected items keeps the current item out of its own search.
        if (item != nullptr && !item->isSelected()) {
            search.consider(*item);
        }
    }
    CCMenuItem* target = search.target();
    if (target == nullptr) {
        return;
    }
    current->unselected();
    if (!target->isSelected()) {
        target->selected();
    }
}
