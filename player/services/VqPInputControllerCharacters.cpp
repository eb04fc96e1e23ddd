// The player characters the controller drives, and what the game field asks about them.
#include "services/VqPInputController.h"

#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/components/VqModelComponentHealth.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "model/VqModelController.h"
#include "objects/character/VqPObjectAssetCharacter.h"

#include <algorithm>

namespace {

// Box2D metres become points at this scale in charactersBounds. For example, a box 1.5 m wide is
// 30 points wide.
constexpr float kPointsPerMeter = 20.0f;

bool isDying(const VqPObject& object)
{
    return object.state() == kVqStateDying;
}

} // namespace

void VqPInputController::addCharacter(VqPObjectAssetCharacter* character)
{
    // Once any character was added, hasLiveCharacter no longer answers true by default; only reset
    // sets this back.
    m_standAlone = false;
    m_characters.add(character);
    // A character added while keys are held moves at once.
    applyDirection(heldDirection());
}

void VqPInputController::removeCharacter(VqPObjectAssetCharacter* character)
{
    m_characters.remove(character);
}

void VqPInputController::reset()
{
    m_characters.clear();
    m_standAlone = true;
    // With the centre zeroed, charactersCenter returns (0, 0) until some character is counted
    // again.
    m_center = CCPoint();
    m_heldActions.clear();
}

bool VqPInputController::hasLiveCharacter() const
{
    for (std::size_t i = 0; i < m_characters.count(); ++i) {
        // A finished character normally left the list already; one still listed is gone too.
        if (!m_characters.at(i)->isGone()) {
            return true;
        }
    }
    // The result is true only if no character was added since construction or the last reset. If
    // characters were removed without reset, it is false.
    return m_standAlone;
}

void VqPInputController::applyDirection(const CCPoint& direction)
{
    m_characters.forEach([&direction](VqPObjectAssetCharacter& character) {
        if (!isDying(character)) {
            character.setMoveDirection(direction);
        }
    });
}

void VqPInputController::joystickMoved(float x, float y)
{
    m_characters.forEach([x, y](VqPObjectAssetCharacter& character) { character.move(x, y); });
}

void VqPInputController::placeCharacters(const CCPoint& position)
{
    m_characters.forEach([&position](VqPObjectAssetCharacter& character) {
        // A direct-movement character's place is held in its move velocity, as charactersCenter
        // reads it, so both are set to the position. update then runs with zero elapsed time.
        character.setMoveVelocity(position);
        character.setBodyPosition(position);
        character.update(0.0f);
    });
}

void VqPInputController::shiftCharacters(float dx, float dy, bool)
{
    m_characters.forEach([dx, dy](VqPObjectAssetCharacter& character) {
        if (isDying(character)) {
            return;
        }
        // A direct-movement character moves through its move velocity, which charactersCenter
        // reads as its place. Any other character moves its body, and a zero shift skips that
        // call.
        if (character.isDirectMovement()) {
            const CCPoint velocity = character.moveVelocity();
            character.setMoveVelocity(CCPoint(velocity.x + dx, velocity.y + dy));
            return;
        }
        const CCPoint position = character.getPosition();
        const CCPoint shifted(position.x + dx, position.y + dy);
        if (shifted.x != position.x || shifted.y != position.y) {
            character.setBodyPosition(shifted);
        }
    });
}

void VqPInputController::killAllCharacters()
{
    // There is no dying test, so a character already dying has its power-ups cleared and its state
    // set again.
    m_characters.forEach([](VqPObjectAssetCharacter& character) {
        character.clearPowerups();
        character.setState(kVqStateDying);
    });
}

CCPoint VqPInputController::charactersCenter()
{
    CCPoint sum;
    int counted = 0;
    m_characters.forEach([&sum, &counted](VqPObjectAssetCharacter& character) {
        if (character.isGone()) {
            return;
        }
        // For example, live characters at (10, 0) and (30, 20) give (20, 10). When every character
        // is gone, counted stays 0 and the previous centre is returned.
        const CCPoint point = character.isDirectMovement() ? character.moveVelocity() : character.getPosition();
        sum.x += point.x;
        sum.y += point.y;
        ++counted;
    });
    if (counted > 0) {
        m_center = CCPoint(sum.x / static_cast<float>(counted), sum.y / static_cast<float>(counted));
    }
    return m_center;
}

CCRect VqPInputController::charactersBounds() const
{
    if (m_characters.empty()) {
        return CCRect();
    }
    // Starting from the first box keeps the origin out of the union, and the walk covers the first
    // character again harmlessly. For example, x ranges of 0 to 1 m and 2 to 3 m give x 0 and
    // width 60 points.
    b2AABB bounds = m_characters.first()->physicsBounds();
    m_characters.forEach([&bounds](VqPObjectAssetCharacter& character) {
        const b2AABB box = character.physicsBounds();
        bounds.lowerBound = b2Min(bounds.lowerBound, box.lowerBound);
        bounds.upperBound = b2Max(bounds.upperBound, box.upperBound);
    });
    return CCRect(bounds.lowerBound.x * kPointsPerMeter, bounds.lowerBound.y * kPointsPerMeter,
                  (bounds.upperBound.x - bounds.lowerBound.x) * kPointsPerMeter,
                  (bounds.upperBound.y - bounds.lowerBound.y) * kPointsPerMeter);
}

int VqPInputController::firstCharacterZOrder() const
{
    return m_characters.empty() ? 0 : m_characters.first()->getZOrder();
}

std::shared_ptr<VqModelAssetCharacter> VqPInputController::firstCharacterAssetModel() const
{
    if (m_characters.empty()) {
        return nullptr;
    }
    // A first character with no placement model gives a null asset, and so a null health model
    // too.
    const auto placement = m_characters.first()->characterModel();
    return placement ? placement->characterAsset() : nullptr;
}

std::shared_ptr<VqModelComponentHealth> VqPInputController::firstCharacterHealthModel() const
{
    const auto asset = firstCharacterAssetModel();
    return asset ? firstChildOf<VqModelComponentHealth>(*asset) : nullptr;
}

CCPoint averageStartCharacterPosition()
{
    CCPoint sum;
    int counted = 0;
    for (const auto& section : VqModelController::sharedInstance()->getModels<VqModelLevelSection>()) {
        if (!section->initSection()) {
            continue;
        }
        for (const auto& character : section->childrenOfType<VqModelObjectAssetCharacter>()) {
            // For example, two start characters at (0, 0) and (100, 50) average to (50, 25).
            // Sections without initSection are skipped entirely.
            const CCPoint position = character->position(0, 0);
            sum.x += position.x;
            sum.y += position.y;
            ++counted;
        }
    }
    if (counted == 0) {
        return CCPoint();
    }
    return CCPoint(sum.x / static_cast<float>(counted), sum.y / static_cast<float>(counted));
}
