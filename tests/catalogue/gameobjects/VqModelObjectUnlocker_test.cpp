/*
 * Tests the unlocker's button and character unlocks. The catalogue services are replaced by
 * lambdas that record each unlocked key, each unlocked character index and each save. The played
 * section is fixed at 7 with 8 as its next; every other id has 0 as its next. Lock buttons and
 * characters are registered with the controller so the unlocker can find them by scene,
 * destination and name.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/widgets/VqModelObjectLockButton.h"
#include "catalogue/gameobjects/VqModelObjectUnlocker.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

class UnlockerTest : public CatalogueTest {
protected:
    void SetUp() override
    {
        CatalogueTest::SetUp();
        catalogueServices().unlockLockState = [this](const std::string& key) { unlockedKeys.push_back(key); };
        catalogueServices().unlockCharacter = [this](int index) { unlockedCharacters.push_back(index); };
        catalogueServices().saveProgress = [this] { ++saves; };
        catalogueServices().levelSectionId = [] { return 7u; };
        // Only section 7 has a successor; any other id maps to 0.
        catalogueServices().nextLevelSectionId = [](unsigned id) { return id == 7u ? 8u : 0u; };
    }

    std::shared_ptr<VqModelObjectUnlocker> unlocker(const std::string& type, const std::string& object)
    {
        auto model = VqModelController::createModel<VqModelObjectUnlocker>();
        model->attributeOfClass<VqAttributeStringList>("Unlock Type")->setValue(type, true);
        model->attributeOfClass<VqAttributeStringList>("Object")->setValue(object, true);
        return model;
    }

    // The button's name is the key passed to unlockLockState.
    void addLockButton(const std::string& key, const std::string& destination, const std::string& scene)
    {
        auto button = VqModelController::createModel<VqModelObjectLockButton>();
        button->setName(key);
        button->attributeOfClass<VqAttributeStringList>("Destination")->setValue(destination, true);
        button->attributeOfClass<VqAttributeStringList>("Scene")->setValue(scene, true);
        controller().addModel(button);
    }

    void addCharacter(const std::string& name)
    {
        auto character = VqModelController::createModel<VqModelAssetCharacter>();
        character->setName(name);
        controller().addModel(character);
    }

    std::vector<std::string> unlockedKeys;
    std::vector<int> unlockedCharacters;
    int saves = 0;
};

TEST_F(UnlockerTest, ButtonUnlocksOpenAKeyOrTheButtonsOfASection)
{
    // "Gate 08" has the scene text "08", and the world-destination button has scene 8; neither is
    // opened by the current or next section in the table below.
    addLockButton("Gate 7", "kSceneDestination", "7");
    addLockButton("Gate 8", "kSceneDestination", "8");
    addLockButton("World gate 8", "kWorldDestination", "8");
    addLockButton("Gate 0", "kSceneDestination", "0");
    addLockButton("Gate 08", "kSceneDestination", "08");
    // A plain object name is unlocked directly as a key; kUnlockCurrent opens the
    // scene-destination buttons of section 7 and kUnlockNext those of section 8; an empty object
    // opens nothing, and the character type does nothing in applyButtonUnlock.
    const struct {
        const char* type;
        const char* object;
        std::vector<std::string> unlocked;
    } kCases[] = {
        {"kButtonUnlock", "Castle", {"Castle"}},
        {"kButtonUnlock", "kUnlockCurrent", {"Gate 7"}},
        {"kButtonUnlock", "kUnlockNext", {"Gate 8"}},
        {"kButtonUnlock", "", {}},
        {"kCharacterUnlock", "Castle", {}},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(std::string(row.type) + " " + row.object);
        unlockedKeys.clear();
        unlocker(row.type, row.object)->applyButtonUnlock();
        EXPECT_EQ(unlockedKeys, row.unlocked);
    }
    EXPECT_TRUE(unlockedCharacters.empty());
}

TEST_F(UnlockerTest, NextOfTheLastSectionOpensTheButtonsOfSectionZero)
{
    addLockButton("Gate 0", "kSceneDestination", "0");
    addLockButton("Gate 7", "kSceneDestination", "7");
    // Section 8 has 0 as its next, so kUnlockNext opens the buttons whose scene is "0".
    catalogueServices().levelSectionId = [] { return 8u; };
    unlocker("kButtonUnlock", "kUnlockNext")->applyButtonUnlock();
    EXPECT_EQ(unlockedKeys, (std::vector<std::string>{"Gate 0"}));
}

TEST_F(UnlockerTest, CharacterUnlocksGoByPositionAndSaveEachTime)
{
    addCharacter("Hero");
    addCharacter("Ninja");
    addCharacter("Hero");
    unlocker("kCharacterUnlock", "Hero")->applyCharacterUnlock();
    // Characters are matched by name and passed by position, so both "Hero" entries, at 0 and 2,
    // are unlocked, with a save after each one.
    EXPECT_EQ(unlockedCharacters, (std::vector<int>{0, 2}));
    EXPECT_EQ(saves, 2);
    // A button type, or a name no character has, unlocks nothing and saves nothing, so saves stays
    // at 2.
    unlocker("kButtonUnlock", "Ninja")->applyCharacterUnlock();
    unlocker("kCharacterUnlock", "Nobody")->applyCharacterUnlock();
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(unlocker("kCharacterUnlock", "Hero")->contentSize(3.0f), CCSize(60, 60));
}

} // namespace
