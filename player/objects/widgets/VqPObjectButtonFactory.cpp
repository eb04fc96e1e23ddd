// Which button a button model asks for, and the images and placement every built button
// takes from its model.
#include "objects/widgets/VqPObjectButton.h"

#include "objects/widgets/VqColorSprite.h"
#include "objects/widgets/VqPObjectButtonLinks.h"
#include "objects/widgets/VqPObjectButtonSwitch.h"
#include "objects/widgets/VqWidgetPlacement.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/buttons/VqModelObjectButtonKinds.h"
#include "catalogue/buttons/VqModelObjectButtonUrl.h"
#include "catalogue/media/VqModelSpriteContainer.h"

#include "base/ccTypes.h"
#include "sprites/CCSprite.h"

#include <array>

namespace {

using ModelPointer = std::shared_ptr<VqModelObjectButton>;

// The side, in points, of the invisible touch area of a button without a picture.
constexpr float kBareButtonSide = 100.0f;
constexpr float kSelectedImageSpeed = 0.2f;
constexpr ccColor3B kSelectedTint = ccc3(128, 128, 128);
constexpr ccColor3B kDisabledTint = ccc3(60, 60, 60);

// The three images of a button, each holding one reference for the builder.
class ButtonImages {
public:
    explicit ButtonImages(const VqModelObjectButton& model);
    ~ButtonImages();
    ButtonImages(const ButtonImages&) = delete;
    ButtonImages& operator=(const ButtonImages&) = delete;

    CCNode* normal() const { return m_normal; }
    CCNode* selected() const { return m_selected; }
    CCNode* disabled() const { return m_disabled; }

private:
    static bool hasSprites(const std::shared_ptr<VqModelSpriteContainer>& container)
    {
        return container && !container->sprites().empty();
    }
    static CCSprite* tinted(const VqModelSpriteContainer& container, const ccColor3B& tint);

    CCNode* m_normal = nullptr;
    CCNode* m_selected = nullptr;
    CCNode* m_disabled = nullptr;
};

ButtonImages::ButtonImages(const VqModelObjectButton& model)
{
    const auto image = model.spriteContainer();
    // An "Image" without sprites shows as no "Image" at all.
    if (!hasSprites(image)) {
        m_normal = createColorSprite(CCSize(kBareButtonSide, kBareButtonSide), ccColor4B{});
        m_normal->retain();
        return;
    }
    m_normal = image->getSprite(1.0f, false);
    const auto selectedImage = model.imageSelected();
    m_selected = hasSprites(selectedImage) ? selectedImage->getSprite(kSelectedImageSpeed, false)
                                           : tinted(*image, kSelectedTint);
    m_disabled = tinted(*image, kDisabledTint);
}

ButtonImages::~ButtonImages()
{
    for (CCNode* image : {m_normal, m_selected, m_disabled}) {
        if (image != nullptr) {
            image->release();
        }
    }
}

CCSprite* ButtonImages::tinted(const VqModelSpriteContainer& container, const ccColor3B& tint)
{
    CCSprite* sprite = container.getSprite(1.0f, false);
    if (sprite != nullptr) {
        sprite->setColor(tint);
    }
    return sprite;
}

// A button of class `Button` showing the model's images.
template <class Button>
VqPObjectButton* withModelImages(const ModelPointer& model, CCObject*)
{
    const ButtonImages images(*model);
    return Button::create(images.normal(), images.selected(), images.disabled());
}

using ButtonMaker = VqPObjectButton* (*)(const ModelPointer& model, CCObject* target);

struct ButtonRow {
    unsigned modelTypeHash;
    ButtonMaker make;
};

// By exact model class: a subclass of a listed model gets its own row or the plain
// button, never its base class's button.
const std::array kButtonRows{
    ButtonRow{typeHashOf<VqModelObjectButton>(), &withModelImages<VqPObjectButton>},
    ButtonRow{typeHashOf<VqModelObjectButtonUrl>(), &withModelImages<VqPObjectButtonUrl>},
    ButtonRow{typeHashOf<VqModelObjectButtonFacebook>(), &withModelImages<VqPObjectButtonFacebook>},
    ButtonRow{typeHashOf<VqModelObjectButtonSwitch>(), &withModelImages<VqPObjectButtonSwitch>},
    ButtonRow{typeHashOf<VqModelObjectButtonRevokeConsent>(), &withModelImages<VqPObjectButtonRevokeConsent>},
};

ButtonMaker makerFor(const VqModelObjectButton& model)
{
    for (const ButtonRow& row : kButtonRows) {
        if (row.modelTypeHash == model.typeHash()) {
            return row.make;
        }
    }
    return &withModelImages<VqPObjectButton>;
}

// What every built button takes from its model, whatever its class.
void applyModel(VqPObjectButton& button, const ModelPointer& model)
{
    button.setModel(model);
    placeFromModel(button, *model, 0.0f, 0, model->isStickToEdge());
    button.setAutohideDelay(model->autohide());
}

} // namespace

VqPObjectButton* VqPObjectButton::createFromModel(const ModelPointer& model, CCObject* target)
{
    if (!model) {
        return nullptr;
    }
    model->countIntervalStep();
    if (!model->isIntervalDue()) {
        return nullptr;
    }
    VqPObjectButton* button = makerFor(*model)(model, target);
    if (button != nullptr) {
        applyModel(*button, model);
    }
    return button;
}
