/*
 * Builds a label object from its model. Each update advances its timer, starts the one-time
 * autohide fade, reapplies the model's keyframed transform and opacity to the label, and replaces
 * the text when the model's action names a live value. Score texts pick a record by the model's
 * world, take its best, total or session amount and add the model's modifier.
 */
#include "objects/widgets/VqPObjectText.h"

#include "objects/widgets/VqWidgetPlacement.h"

#include "catalogue/gameobjects/VqModelObjectLabel.h"
#include "services/VqPSettingsController.h"
#include "services/VqScoreStore.h"

#include "actions/CCActionFade.h"
#include "labels/CCLabelBMFont.h"
#include "model/VqModelController.h"

#include <cstdint>
#include <iomanip>
#include <locale>
#include <sstream>

namespace {

// The record a "World" names: the current world's, the global one (under the empty
// name) or a named world's; a name not yet in the table gets an empty record.
ScoreRecord& scoreRecordOf(const std::string& world)
{
    if (world == "kCurrentWorld") {
        return currentScoreRecord();
    }
    // "kGlobal" maps to the empty name; operator[] inserts a default record the first time any
    // other name is asked for.
    return scoreTable()[world == "kGlobal" ? std::string() : world];
}

// Whether `record` is the one filed under the empty name, as in menus or for "kGlobal".
bool isGlobalRecord(const ScoreRecord& record)
{
    const auto global = scoreTable().find(std::string());
    // Compared by address, so a named world whose record merely equals the global one is not taken
    // for it.
    return global != scoreTable().end() && &global->second == &record;
}

template <typename T>
T amountOf(const ValueCell<T>& cell, const std::string& amount, T sessionTotal)
{
    // Any other amount, including an empty one, gives the session value.
    if (amount == "kScoreBest") {
        return cell.best;
    }
    if (amount == "kScoreTotal") {
        return cell.total;
    }
    return sessionTotal;
}

std::string scoreText(const VqModelObjectLabel& model)
{
    const ScoreRecord& stored = scoreRecordOf(model.world());
    // The global record's session value is what all the worlds gained together.
    const bool global = isGlobalRecord(stored);
    // A copy, so the reads below all see one snapshot of the record.
    const ScoreRecord record = stored;
    const std::string& type = model.scoreType();
    const std::string& amount = model.amount();
    if (type == "kScoreDistance") {
        const float session = global ? totalScoreDistance() : record.distance.session;
        std::ostringstream out;
        out.imbue(std::locale::classic());
        // Fixed with no decimals rounds: a modifier of 2 plus a distance of 10.6 prints "13". The
        // classic locale keeps digit grouping out.
        out << std::fixed << std::setprecision(0)
            << static_cast<float>(model.scoreModifier()) + amountOf(record.distance, amount, session);
        return out.str();
    }
    // Any type other than "kScorePoints" reads coins.
    const IntValueCell& cell = type == "kScorePoints" ? record.points : record.coins;
    const std::int32_t session = global ? (type == "kScorePoints" ? totalScorePoints() : totalScoreCoins())
                                        : cell.session;
    // Summed wide: a large modifier must not overflow.
    return std::to_string(std::int64_t{model.scoreModifier()} + amountOf(cell, amount, session));
}

std::string unlockedCharactersText()
{
    const auto& characters = VqPSettingsController::sharedInstance()->characters();
    // Counts characters whose flag is set; an empty list gives "0".
    return std::to_string(std::count_if(characters.begin(), characters.end(),
                                        [](const auto& entry) { return entry.second; }));
}

} // namespace

VqPObjectText* VqPObjectText::create(std::shared_ptr<VqModelObjectLabel> model)
{
    if (!model) {
        return nullptr;
    }
    auto* text = new VqPObjectText(std::move(model));
    text->autorelease();
    return text;
}

VqPObjectText::VqPObjectText(std::shared_ptr<VqModelObjectLabel> model)
    : VqPObject(model)
    , m_labelModel(std::move(model))
{
    setTypeFlags(kVqTypeTextLabel);
    if (CCLabelBMFont* label = m_labelModel->createLabel()) {
        addChild(label, m_labelModel->zDepth(), kLabelTag);
        // Released after addChild, which keeps its own reference.
        label->release();
    }
}

void VqPObjectText::reset()
{
    m_timer = 0.0f;
}

void VqPObjectText::setAnimationKey(int key)
{
    m_animationKey = key;
}

CCLabelBMFont* VqPObjectText::label() const
{
    return dynamic_cast<CCLabelBMFont*>(getChildByTag(kLabelTag));
}

void VqPObjectText::update(float dt)
{
    m_timer += dt;
    // Autohide is checked before the label lookup, so an object without a label still marks itself
    // faded.
    updateAutohide();
    CCLabelBMFont* shown = label();
    if (shown == nullptr) {
        return;
    }
    updatePlacement(*shown);
    if (std::optional<std::string> text = liveText()) {
        shown->setString(*text);
    }
}

void VqPObjectText::updateAutohide()
{
    const float autohide = m_labelModel->autohide();
    // An autohide of 0 or less never fades, and a hidden object does not start its fade until it
    // is shown again.
    if (autohide <= 0.0f || !isVisible() || m_faded || m_timer < autohide) {
        return;
    }
    for (unsigned int i = 0; i < getChildrenCount(); ++i) {
        // Every child fades, not only the label, and each fade runs on as an action whatever the
        // timer does next.
        static_cast<CCNode*>(getChildren()->objectAtIndex(i))->runAction(CCFadeTo::create(kFadeDuration, 0));
    }
    m_faded = true;
}

void VqPObjectText::updatePlacement(CCLabelBMFont& label) const
{
    const VqModelObjectLabel& model = *m_labelModel;
    placeFromModel(label, model, m_timer, m_animationKey, model.isStickToEdge());
    if (!m_faded) {
        // Skipped once faded so the per-frame opacity does not undo the fade. For example, model
        // opacity 0.5 with a factor of 0.8 gives 0.4, which is byte 102.
        label.setOpacity(opacityByte(model.opacity(m_timer, m_animationKey) * opacityFactor()));
    }
}

std::optional<std::string> VqPObjectText::liveText() const
{
    const std::string& action = m_labelModel->action();
    if (action == "kScoreVector") {
        return scoreText(*m_labelModel);
    }
    if (action == "kLoadingCounter") {
        return std::to_string(VqModelController::sharedInstance()->loadingProgress());
    }
    if (action == "kUnlockedCharactersCount") {
        return unlockedCharactersText();
    }
    if (action == "kAllCharactersCount") {
        return std::to_string(VqPSettingsController::sharedInstance()->characters().size());
    }
    return std::nullopt;
}
