/*
 * Builds and runs a character selector from its model: one entry per character model with its
 * regular, selected and locked icon nodes, a price label and an optional name label, an optional
 * suggestion item, an unlock control and the unlock yes and no sounds. initWithModel builds these
 * in order and starts the current index at the saved selection. m_currentIndex is the character on
 * show, while m_selectedIndex follows the saved selection, which showCharacter changes only for
 * unlocked characters. refreshIcons picks which icons of every entry show from the lock state and
 * the current index. Touches are read through the control touch delegate without swallowing.
 */
#include "objects/widgets/VqPObjectCharacterSelector.h"

#include "objects/base/VqPAnimationObject.h"
#include "objects/widgets/VqColorSprite.h"
#include "objects/widgets/VqTouchControl.h"

#include "catalogue/VqSaturatingInt.h"
#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/behaviour/VqModelComponentCharacterIcon.h"
#include "catalogue/gameobjects/VqModelObjectCharacterSelector.h"
#include "catalogue/media/VqModelFont.h"
#include "catalogue/media/VqModelSpriteContainer.h"
#include "model/VqModelController.h"
#include "screens/VqGameplayValueRanges.h"
#include "services/VqPSettingsController.h"
#include "services/VqSound.h"

#include "base/ccTypes.h"
#include "labels/CCLabelBMFont.h"
#include "menus/CCMenu.h"
#include "menus/CCMenuItemSprite.h"
#include "sprites/CCSprite.h"

#include <cstdio>

namespace {

// What a "Spread" that is no number is replaced by: the attribute's default.
constexpr float kDefaultSpread = 100.0f;
constexpr float kPriceLabelScale = 0.9f;
constexpr float kPriceLabelDrop = 30.0f;
constexpr float kNameLabelRise = 20.0f;
constexpr ccColor3B kSelectedTint = ccc3(128, 128, 128);
constexpr ccColor3B kDisabledTint = ccc3(60, 60, 60);

VqPSettingsController& settings()
{
    return *VqPSettingsController::sharedInstance();
}

// The selector reads touches without swallowing them: the menus of its own unlock
// controls, and whatever lies behind it, still see them.
constexpr bool kSelectorSwallowsTouches = false;

// The container's sprite tinted, or null.
CCSprite* tintedSprite(const VqModelSpriteContainer& container, const ccColor3B& tint)
{
    CCSprite* sprite = container.getSprite(1.0f, true);
    if (sprite != nullptr) {
        sprite->setColor(tint);
    }
    return sprite;
}

void releaseHeldSprites(std::initializer_list<CCSprite*> sprites)
{
    for (CCSprite* sprite : sprites) {
        if (sprite != nullptr) {
            sprite->release();
        }
    }
}

// A menu of the selector's own at its origin, below the widgets of deeper models.
CCMenu* addMenu(CCNode& parent, const VqModelObject& model, const CCPoint& position)
{
    CCMenu* menu = CCMenu::create(true);
    menu->setAnchorPoint(CCPoint(0.0f, 0.0f));
    menu->setPosition(position);
    menu->setTouchPriority(-model.zDepth());
    parent.addChild(menu);
    return menu;
}

// The first frame of the greatest "Z Depth".
std::shared_ptr<VqModelObject> deepestFrame(const VqModelAnimation& animation)
{
    std::shared_ptr<VqModelObject> deepest;
    for (const auto& frame : animation.frames()) {
        if (!deepest || frame->zDepth() > deepest->zDepth()) {
            deepest = frame;
        }
    }
    return deepest;
}

} // namespace

// The initializer reads through m_model, not the moved-from parameter, so m_model must be declared
// before m_spread.
VqPObjectCharacterSelector::VqPObjectCharacterSelector(std::shared_ptr<VqModelObjectCharacterSelector> model)
    : m_model(std::move(model)),
      m_spread(vqCheckedValue(m_model->spread(), kDefaultSpread, kVqSpreadRange, {"Spread", m_model->name()}))
{
}

VqPObjectCharacterSelector::~VqPObjectCharacterSelector()
{
    removeControlTouchDelegate(this);
}

VqPObjectCharacterSelector* VqPObjectCharacterSelector::create(std::shared_ptr<VqModelObjectCharacterSelector> model)
{
    // A null model builds nothing and returns null.
    if (!model) {
        return nullptr;
    }
    auto* selector = new VqPObjectCharacterSelector(std::move(model));
    // Everything is built before the autorelease; position and rotation then come from the model's
    // random helpers.
    selector->initWithModel();
    selector->autorelease();
    selector->setPosition(selector->m_model->randomPosition());
    selector->setRotation(selector->m_model->randomRotation());
    return selector;
}

void VqPObjectCharacterSelector::initWithModel()
{
    // Registration happens here and again in onEnter, and is removed in onExit and the destructor.
    addControlTouchDelegate(this, kSelectorSwallowsTouches);
    buildLabels();
    buildEntries();
    takeSavedSelection();
    m_currentIndex = m_selectedIndex;
    // With no characters, nothing is shown.
    if (hasCharacter(m_currentIndex)) {
        showCharacter(m_currentIndex);
    }
    buildSuggestion();
    // The unlock control is built only when there is at least one character.
    if (!m_entries.empty()) {
        buildUnlockControls();
    }
    buildSounds();
    refreshIcons();
    // Passes with zero time set the suggestion and the rest of the state before the first frame.
    updateSuggestion(0.0f);
    update(0.0f);
}

void VqPObjectCharacterSelector::onEnter()
{
    CCNode::onEnter();
    addControlTouchDelegate(this, kSelectorSwallowsTouches);
}

void VqPObjectCharacterSelector::onExit()
{
    removeControlTouchDelegate(this);
    CCNode::onExit();
}

void VqPObjectCharacterSelector::setTransition(int animationKey)
{
    // Restarts the transition clock for the new animation key.
    m_time = 0.0f;
    m_animationKey = animationKey;
}

void VqPObjectCharacterSelector::buildLabels()
{
    const auto font = VqModelController::sharedInstance()->getModelAs<VqModelFont>(m_model->labelNameId());
    // Without the font neither label exists. The price label always comes with the font; the name
    // label also needs labelVisibility.
    if (!font) {
        return;
    }
    const float spacing = m_model->labelVerticalSpacing();
    m_priceLabel = font->createLabel();
    m_priceLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_priceLabel->setScale(kPriceLabelScale);
    // With spacing 10 the price sits at y = -40 and the name at y = 30.
    m_priceLabel->setPosition(CCPoint(0.0f, -kPriceLabelDrop - spacing));
    addChild(m_priceLabel);
    // The node holds the label from here, so this releases the creation reference.
    m_priceLabel->release();
    if (!m_model->labelVisibility()) {
        return;
    }
    m_nameLabel = font->createLabel();
    m_nameLabel->setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_nameLabel->setPosition(CCPoint(0.0f, spacing + kNameLabelRise));
    addChild(m_nameLabel);
    m_nameLabel->release();
}

void VqPObjectCharacterSelector::buildEntries()
{
    for (auto& character : VqModelController::sharedInstance()->getModels<VqModelAssetCharacter>()) {
        Entry entry;
        // The icon component is optional; a missing or null regular icon falls back to the default
        // animation.
        if (const auto icons = firstChildOf<VqModelComponentCharacterIcon>(*character)) {
            entry.regularIcon = makeIconNode(icons->regularIcon());
            entry.selectedIcon = makeIconNode(icons->selectedIcon());
            entry.lockedIcon = makeIconNode(icons->lockedIcon());
        }
        if (entry.regularIcon == nullptr) {
            entry.regularIcon = makeIconNode(character->defaultAnimation());
        }
        // Entry positions match the controller's character list, which is the index the settings
        // use.
        entry.character = std::move(character);
        m_entries.push_back(std::move(entry));
    }
}

VqPAnimationObject* VqPObjectCharacterSelector::makeIconNode(const std::shared_ptr<VqModelAnimation>& animation)
{
    // An animation without frames gives no node.
    if (!animation || animation->frames().empty()) {
        return nullptr;
    }
    auto* icon = new VqPAnimationObject(animation);
    icon->setOpacityFactor(m_model->opacity(0.0f, 0));
    icon->setWorldLayer(nullptr);
    // Icons share the selector's own z order.
    addChild(icon, getZOrder());
    icon->release();
    return icon;
}

CCMenuItemSprite* VqPObjectCharacterSelector::addSpriteItem(const VqModelAnimation& animation,
                                                            SEL_MenuHandler handler)
{
    // Callers ensure the animation has frames, so frame 0 exists.
    const auto frame = animation.frame(0);
    const auto container = frame->spriteContainer();
    // Without a normal sprite there is no item, and no tinted sprites are made.
    CCSprite* normal = container ? container->getSprite(1.0f, true) : nullptr;
    if (normal == nullptr) {
        return nullptr;
    }
    // The selected state is tinted grey 128 and the disabled state grey 60; either may be null.
    CCSprite* selected = tintedSprite(*container, kSelectedTint);
    CCSprite* disabled = tintedSprite(*container, kDisabledTint);
    CCMenuItemSprite* item = CCMenuItemSprite::create(normal, selected, disabled, this, handler);
    // Balances the references getSprite handed over; the item holds the sprites from here.
    releaseHeldSprites({normal, selected, disabled});
    // Each item gets a menu of its own at the selector's origin.
    addMenu(*this, *m_model, CCPoint(0.0f, 0.0f))->addChild(item);
    item->setPosition(frame->position(0.0f, 0));
    item->setRotation(frame->rotation(0.0f, 0));
    const CCPoint scale = frame->scale(0.0f, 0);
    item->setScaleX(scale.x);
    item->setScaleY(scale.y);
    return item;
}

void VqPObjectCharacterSelector::buildSuggestion()
{
    const auto animation = m_model->unlockSuggestion();
    if (!animation || animation->frames().empty()) {
        return;
    }
    m_suggestionItem = addSpriteItem(*animation, menu_selector(VqPObjectCharacterSelector::onUnlockSuggestion));
    if (m_suggestionItem != nullptr) {
        // Kept as the item's base scale for updateSuggestion.
        m_suggestionBaseScale = animation->frame(0)->scale(0.0f, 0);
    }
}

void VqPObjectCharacterSelector::buildUnlockControls()
{
    const auto animation = m_model->unlockButton();
    if (!animation || animation->frames().empty()) {
        return;
    }
    // A single frame gives a plain sprite item; more frames give an animation with a clear touch
    // area over it.
    if (animation->frames().size() == 1) {
        m_unlockItem = addSpriteItem(*animation, menu_selector(VqPObjectCharacterSelector::onUnlockButton));
    } else {
        buildUnlockAnimation(animation);
    }
}

// A clear touch area over the animation, the size and place of its deepest frame.
void VqPObjectCharacterSelector::buildUnlockAnimation(const std::shared_ptr<VqModelAnimation>& animation)
{
    m_unlockAnimation = new VqPAnimationObject(animation);
    addChild(m_unlockAnimation);
    m_unlockAnimation->release();
    // The bounding rect is refreshed before it is read.
    m_unlockAnimation->updateBoundingRect();
    const CCRect bounds = m_unlockAnimation->boundingRect();
    const ccColor4B clear{0, 0, 0, 0};
    CCSprite* normal = createColorSprite(bounds.size, clear);
    CCSprite* selected = createColorSprite(bounds.size, clear);
    // Without a sprite there is no unlock item, but the animation still shows.
    if (normal == nullptr) {
        return;
    }
    m_unlockItem = CCMenuItemSprite::create(normal, selected, nullptr, this,
                                            menu_selector(VqPObjectCharacterSelector::onUnlockButton));
    // The item is placed relative to the menu at the bounds origin: with the origin at (-40, -20)
    // and the deepest frame at (10, 5), the item sits at (50, 25).
    addMenu(*this, *m_model, bounds.origin)->addChild(m_unlockItem);
    const auto deepest = deepestFrame(*animation);
    // The animation has at least two frames here, so deepestFrame is not null.
    m_unlockItem->setContentSize(deepest->contentSize(0.0f));
    m_unlockItem->setPosition(deepest->position(0.0f, 0) - bounds.origin);
}

void VqPObjectCharacterSelector::buildSounds()
{
    if (const auto yes = m_model->unlockYes()) {
        m_unlockYesSound = std::make_unique<VqSound>(yes, this);
    }
    if (const auto no = m_model->unlockNo()) {
        m_unlockNoSound = std::make_unique<VqSound>(no, this);
    }
}

void VqPObjectCharacterSelector::setSelectedIndex(int index)
{
    // Indexes out of range are ignored.
    if (!hasCharacter(index)) {
        return;
    }
    m_currentIndex = index;
    showCharacter(index);
}

void VqPObjectCharacterSelector::showCharacter(int index)
{
    const VqModelAssetCharacter& character = *m_entries[static_cast<std::size_t>(index)].character;
    if (m_priceLabel != nullptr) {
        // A price shows only for coin characters with a nonzero price.
        const bool priced = character.price() != 0.0f && character.purchaseMethod() == "kInGameCurrency";
        if (priced) {
            char text[16];
            // saturatingInt keeps the value in int range, so 16 bytes hold any result; a price of
            // 250 shows "250".
            std::snprintf(text, sizeof text, "%d", saturatingInt(character.price()));
            m_priceLabel->setString(text);
        }
        m_priceLabel->setVisible(priced);
    }
    if (m_nameLabel != nullptr) {
        m_nameLabel->setString(character.name());
    }
    // Browsing onto an unlocked character makes it the selected one in the settings; a locked
    // character leaves the selection as it was.
    if (settings().isCharacterUnlocked(static_cast<std::uint32_t>(index))) {
        settings().setSelectedCharacter(index);
        takeSavedSelection();
    }
}

void VqPObjectCharacterSelector::refreshIcons()
{
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        const bool locked = !settings().isCharacterUnlocked(static_cast<std::uint32_t>(i));
        const bool selectedShown =
            !locked && entry.selectedIcon != nullptr && static_cast<int>(i) == m_currentIndex;
        // A locked entry shows its regular icon only when it has no locked icon; an unlocked entry
        // shows it unless its selected icon is shown.
        const bool regularShown = locked ? entry.lockedIcon == nullptr : !selectedShown;
        for (const auto& [icon, shown] : {std::pair{entry.regularIcon, regularShown},
                                          std::pair{entry.selectedIcon, selectedShown},
                                          std::pair{entry.lockedIcon, locked}}) {
            if (icon != nullptr) {
                icon->setVisible(shown);
            }
        }
    }
}

bool VqPObjectCharacterSelector::hasCharacter(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < m_entries.size();
}

int VqPObjectCharacterSelector::savedSelection() const
{
    const int saved = settings().selectedCharacter();
    // A saved index outside the list, such as -1 or one past the end, falls back to 0.
    return hasCharacter(saved) ? saved : 0;
}

void VqPObjectCharacterSelector::takeSavedSelection()
{
    m_selectedIndex = savedSelection();
}
