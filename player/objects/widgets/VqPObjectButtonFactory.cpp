// Which button a button model asks for, and the images and placement every built button
// takes from its model.
#include "objects/widgets/VqPObjectButton.h"

#include "objects/widgets/VqButtonImages.h"
#include "objects/widgets/VqPObjectButtonLinks.h"
#include "objects/widgets/VqPObjectButtonLock.h"
#include "objects/widgets/VqPObjectButtonPowerup.h"
#include "objects/widgets/VqPObjectButtonPurchase.h"
#include "objects/widgets/VqPObjectButtonSwitch.h"
#include "objects/widgets/VqPObjectButtonUnlockCharacter.h"
#include "objects/widgets/VqWidgetPlacement.h"
#include "screens/VqPScreen.h"

#include "catalogue/buttons/VqModelObjectButton.h"
#include "catalogue/buttons/VqModelObjectButtonCharacterUnlock.h"
#include "catalogue/buttons/VqModelObjectButtonKinds.h"
#include "catalogue/buttons/VqModelObjectButtonPowerup.h"
#include "catalogue/buttons/VqModelObjectButtonPurchase.h"
#include "catalogue/buttons/VqModelObjectButtonUrl.h"
#include "catalogue/widgets/VqModelObjectLockButton.h"

#include <array>

namespace {

using ModelPointer = std::shared_ptr<VqModelObjectButton>;

// A button of class `Button` showing the model's images.
template <class Button>
VqPObjectButton* withModelImages(const ModelPointer& model, CCObject*)
{
    const ButtonImages images(model->spriteContainer(), model->imageSelected());
    return Button::create(images.normal(), images.selected(), images.disabled());
}

// Purchase and power-up buttons click their handler on the screen that builds them; off a
// screen they have no target.
template <class Button, void (VqPScreen::*handler)(CCObject*)>
VqPObjectButton* screenHandledButton(const ModelPointer& model, CCObject* target)
{
    VqPObjectButton* button = withModelImages<Button>(model, target);
    if (auto* screen = dynamic_cast<VqPScreen*>(target); button != nullptr && screen != nullptr) {
        button->setTarget(screen, static_cast<SEL_MenuHandler>(handler));
    }
    return button;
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
    ButtonRow{typeHashOf<VqModelObjectLockButton>(), &withModelImages<VqPObjectButtonLock>},
    ButtonRow{typeHashOf<VqModelObjectButtonCharacterUnlock>(), &withModelImages<VqPObjectButtonUnlockCharacter>},
    ButtonRow{typeHashOf<VqModelObjectButtonPurchase>(),
              &screenHandledButton<VqPObjectButtonPurchase, &VqPScreen::onPurchaseButton>},
    ButtonRow{typeHashOf<VqModelObjectButtonPowerup>(),
              &screenHandledButton<VqPObjectButtonPowerup, &VqPScreen::onPowerupButton>},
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
