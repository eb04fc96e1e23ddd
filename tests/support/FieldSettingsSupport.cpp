/*
 * Two helpers for the settings and camera tests. `setAttributeText` sets an attribute from text by
 * wrapping it as {"value": text} and passing that to `setFromDictionary`. `LeavingCharacter`
 * overrides `setState` so that dying is followed at once by finishing and leaving its controller.
 */
#include "FieldSettingsSupport.h"

#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "model/VqBaseAttribute.h"
#include "model/VqModel.h"
#include "objects/base/VqPObjectCodes.h"
#include "services/VqPInputController.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <gtest/gtest.h>

#include <memory>

void setAttributeText(VqModel& model, const std::string& name, const std::string& text)
{
    VqBaseAttribute* attribute = model.attribute(name);
    // The gtest `ASSERT` returns from this helper only; the message names the missing attribute.
    ASSERT_NE(attribute, nullptr) << name;
    CCDictionary* form = CCDictionary::create();
    form->setObject(CCString::create(text), "value");
    attribute->setFromDictionary(form);
}

LeavingCharacter* LeavingCharacter::createIn(VqPInputController* controller)
{
    auto* character = new LeavingCharacter(controller);
    character->autorelease();
    controller->addCharacter(character);
    return character;
}

LeavingCharacter::LeavingCharacter(VqPInputController* controller)
    : VqPObjectAssetCharacter(std::make_shared<VqModelObjectAssetCharacter>()), m_controller(controller)
{
}

void LeavingCharacter::setState(int state)
{
    // The base sees the dying state first and the finished state right after it.
    VqPObjectAssetCharacter::setState(state);
    if (state == kVqStateDying) {
        VqPObjectAssetCharacter::setState(kVqStateFinished);
        // The character leaves the controller only after it is finished.
        m_controller->removeCharacter(this);
    }
}
