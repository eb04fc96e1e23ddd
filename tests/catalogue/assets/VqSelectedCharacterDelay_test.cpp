/*
 * Tests VqModelGeneralSettings::selectedCharacterGameOverDelay. It picks the character asset at
 * the index the selectedCharacter hook returns and, in these cases, answers the larger of its
 * Camera Flash and Game Over Delay. With no characters, or an index that matches no character, it
 * answers 1.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/settings/VqModelGeneralSettings.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

using SelectedCharacterDelayTest = CatalogueTest;

void addCharacter(float cameraFlash, float gameOverDelay)
{
    auto character = VqModelController::createModel<VqModelAssetCharacter>();
    character->attributeOfClass<VqAttributeFloat>("Camera Flash")->setValue(cameraFlash);
    character->attributeOfClass<VqAttributeFloat>("Game Over Delay")->setValue(gameOverDelay);
    controller().addModel(character);
}

TEST_F(SelectedCharacterDelayTest, TheSelectedCharactersLongerDelayCounts)
{
    int selected = 0;
    catalogueServices().selectedCharacter = [&] { return selected; };
    EXPECT_EQ(VqModelGeneralSettings::selectedCharacterGameOverDelay(), 1.0f) << "no characters";
    addCharacter(0.5f, 2.0f);
    addCharacter(3.0f, 1.0f);
    const struct {
        int selected;
        float delay;
    } kCases[] = {{0, 2.0f}, {1, 3.0f}, {2, 1.0f}, {-1, 1.0f}};
    for (const auto& row : kCases) {
        selected = row.selected;
        EXPECT_EQ(VqModelGeneralSettings::selectedCharacterGameOverDelay(), row.delay) << row.selected;
    }
}

} // namespace
