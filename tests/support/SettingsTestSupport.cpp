/*
 * Builds the models the saved-progress tests need and adds each to the model controller's shared
 * instance, then reads the store's file back straight from disk. A power-up button refers to its
 * power-up by the id written as text into "Powerup Selection". With onScreen, the button is first
 * made a child of a new screen model, and that screen is registered before the button.
 */
#include "SettingsTestSupport.h"

#include "model/VqModelController.h"

#include "storage/CCUserDefault.h"

#include <fstream>
#include <sstream>

std::shared_ptr<VqModelAssetCharacter> SettingsTest::addCharacter(const std::string& purchaseMethod)
{
    auto character = VqModelController::createModel<VqModelAssetCharacter>();
    character->attributeOfClass<VqAttributeStringList>("Purchase Method")->setValue(purchaseMethod, true);
    VqModelController::sharedInstance()->addModel(character);
    return character;
}

std::shared_ptr<VqModelAssetPowerup> SettingsTest::addPowerup(unsigned id)
{
    auto powerup = VqModelController::createModel<VqModelAssetPowerup>();
    powerup->setId(id);
    VqModelController::sharedInstance()->addModel(powerup);
    return powerup;
}

std::shared_ptr<VqModelObjectButtonPowerup> SettingsTest::addPowerupButton(unsigned powerupId, float maxRefill,
                                                                           bool onScreen)
{
    auto button = VqModelController::createModel<VqModelObjectButtonPowerup>();
    // The list takes the id as text, so id 7 is set as "7".
    button->attributeOfClass<VqAttributeStringList>("Powerup Selection")->setValue(std::to_string(powerupId), true);
    button->attributeOfClass<VqAttributeFloat>("Max Refill")->setValue(maxRefill);
    if (onScreen) {
        auto screen = VqModelController::createModel<VqModelScreen>();
        // The button is added to the screen before either model is registered with the controller.
        screen->addChild(button, true);
        VqModelController::sharedInstance()->addModel(screen);
    }
    VqModelController::sharedInstance()->addModel(button);
    return button;
}

CCStoreEntries SettingsTest::storedEntries()
{
    std::ifstream in(CCUserDefault::getXMLFilePath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // When the read or the parse fails, value_or returns an empty set of entries, so tests see
    // "nothing stored" rather than an error.
    return ccParseStore(bytes.str()).value_or(CCStoreEntries());
}

std::string SettingsTest::storedText(const std::string& key)
{
    const CCStoreEntries entries = storedEntries();
    const auto found = entries.find(key);
    // A missing key returns an empty string, so it cannot be told apart from a stored empty text.
    return found == entries.end() ? std::string() : found->second.text;
}
