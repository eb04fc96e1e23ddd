// One run on a game field: a character whose asset carries a move component bound to an
// on-screen control and a health component, hurt by an object that deals damage. The
// component records come from a game written by the package writer, as the editor
// exports them; the field, its platform and the bodies from the field test support.
#include "CharacterFieldSupport.h"
#include "GameFolder.h"

#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/behaviour/VqModelComponentDamage.h"
#include "catalogue/behaviour/VqModelComponentMove.h"
#include "catalogue/buttons/VqModelObjectButtonKinds.h"
#include "catalogue/components/VqModelComponentHealth.h"
#include "model/VqModelController.h"
#include "model/VqStoredPassword.h"
#include "objects/character/VqPObjectAssetCharacter.h"
#include "objects/components/VqComponentHealth.h"
#include "objects/components/VqComponentMove.h"
#include "objects/widgets/VqObjectModelHolder.h"
#include "screens/VqPScreenScene.h"
#include "services/VqClock.h"
#include "services/VqPInputController.h"

#include "director/CCDirector.h"
#include "nodes/CCScene.h"
#include "platform/CCFileUtils.h"

#include <box2d/b2_body.h>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using character_test::CharacterFieldTest;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kMetresPerPoint = 0.05f;

// The move runs right at 3 m/s (x only) while "Go" is held; health 2, death at once; a
// hit deals 1 and shields for 0.5 s.
const char* const kGame = R"({"models": {
  "VqModelGeneralSettings": [{"id": 1, "attributes": {"User ID": "move-scenario",
      "Application Name": "Move Scenario", "Last ID": {"type": "uint", "value": 100}}}],
  "VqModelComponentMove": [{"id": 10, "attributes": {"Name": "Run",
      "Event": {"type": "stringList", "value": "kButton-Go-0"},
      "Linear Velocity": {"type": "point", "value": [3, 0], "isXEmpty": false, "isYEmpty": true},
      "Angular Velocity": {"type": "float", "value": 0, "isEmpty": true}}}],
  "VqModelComponentHealth": [{"id": 11, "attributes": {"Health": {"type": "float", "value": 2},
      "Death Delay": {"type": "float", "value": 0}}}],
  "VqModelComponentDamage": [{"id": 12, "attributes": {"Damage": {"type": "float", "value": 1},
      "Damage delay": {"type": "float", "value": 0.5}}}],
  "VqModelObjectButtonControl": [{"id": 13, "attributes": {"Name": "Go"}}]
}})";

// An object that hurts what it touches, as units that deal damage will.
class Hazard : public VqPObjectAsset {
public:
    explicit Hazard(std::shared_ptr<VqModel> model) : VqPObjectAsset(std::move(model))
    {
        setDestroyType(kDestroyCollision);
    }
    void beginContact(VqPObject* other, b2Contact* contact, bool began) override
    {
        VqPObjectAsset::beginContact(other, contact, began);
        applyContactDamage(this, dynamic_cast<VqPObjectAsset*>(other));
    }
};

struct Snapshot {
    float x;
    int health;
    int state;
    bool moving;
};

class MoveFieldScenarioTest : public CharacterFieldTest {
protected:
    void SetUp() override
    {
        CharacterFieldTest::SetUp();
        vqSetMonotonicTicks([this] { return std::llround(m_frames * double(kFrame) * kVqTicksPerSecond); });
        m_game.emplace(kGame);
        CCFileUtils::sharedFileUtils()->setSearchRoot(m_game->game().string());
        VqModelController& models = *VqModelController::sharedInstance();
        models.setArchiveMode(false);
        ASSERT_TRUE(models.loadStartupData("data/data.pkg", kStoredPackagePassword));
        for (int step = 0; step < 1000 && !models.loadNextFile(); ++step) {
        }
        asset->addChild(modelOf<VqModelComponentMove>(10), true);
        asset->addChild(modelOf<VqModelComponentHealth>(11), true);
    }
    void TearDown() override
    {
        vqSetMonotonicTicks({});
        CharacterFieldTest::TearDown();
    }

    template <class T>
    static std::shared_ptr<T> modelOf(unsigned id)
    {
        auto model = modelCast<T>(VqModelController::sharedInstance()->getModel(id));
        EXPECT_NE(model, nullptr) << id;
        return model;
    }

    Hazard* placeHazard()
    {
        auto hazardAsset = makeModel<VqModelAssetObstacle>();
        hazardAsset->setBoxCollisionShape(CCSize(20.0f, 20.0f), CCPoint(10.0f, 10.0f));
        hazardAsset->addChild(modelOf<VqModelComponentDamage>(12), true);
        auto placed = makeModel<VqModelObjectAsset>();
        placed->setAsset(hazardAsset);
        placed->setPosition(kAway);
        auto* hazard = new Hazard(placed);
        hazard->init();
        hazard->autorelease();
        placeWithBody(*hazard);
        return hazard;
    }
    // Puts the hazard on `character` (or back away) for the next physics step.
    static void moveHazard(Hazard& hazard, const CCPoint& to)
    {
        hazard.body()->SetTransform(b2Vec2(to.x * kMetresPerPoint, to.y * kMetresPerPoint), 0.0f);
    }

    std::vector<Snapshot> frames(int count, Hazard* hit = nullptr);
    Snapshot frame()
    {
        ++m_frames;
        runFrames(1);
        return {character->getPositionX(), health->health(), character->state(), move->isActive()};
    }
    void control(int action)
    {
        auto* sender = CCNode::create();
        sender->setUserObject(VqObjectModelHolder::create(modelOf<VqModelObjectButtonControl>(13)));
        if (action == kVqActionButtonPressed) {
            field->inputController()->actionPressed(action, sender);
        } else {
            field->inputController()->actionReleased(action, sender);
        }
    }

    static inline const CCPoint kAway{2000.0f, 500.0f};
    VqPObjectAssetCharacter* character = nullptr;
    VqComponentMove* move = nullptr;
    VqComponentHealth* health = nullptr;

private:
    std::optional<GameFolder> m_game;
    long m_frames = 0;
};

// Runs `count` frames; with `hit`, the hazard touches the character in the first and
// stays away in the others.
std::vector<Snapshot> MoveFieldScenarioTest::frames(int count, Hazard* hit)
{
    std::vector<Snapshot> taken;
    for (int i = 0; i < count; ++i) {
        if (hit != nullptr) {
            moveHazard(*hit, i == 0 ? character->getPosition() : kAway);
        }
        taken.push_back(frame());
    }
    return taken;
}

// `count` frames from `x`, `dx` points a frame apart, all alike otherwise.
std::vector<Snapshot> run(int count, float x, float dx, int health, int state, bool moving)
{
    std::vector<Snapshot> expected;
    for (int i = 0; i < count; ++i) {
        expected.push_back({x + i * dx, health, state, moving});
    }
    return expected;
}

void expectFrames(const std::vector<Snapshot>& got, const std::vector<Snapshot>& expected, const char* phase)
{
    ASSERT_EQ(got.size(), expected.size()) << phase;
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(std::string(phase) + ", frame " + std::to_string(i));
        EXPECT_NEAR(got[i].x, expected[i].x, 0.01f);
        EXPECT_EQ(got[i].health, expected[i].health);
        EXPECT_EQ(got[i].state, expected[i].state);
        EXPECT_EQ(got[i].moving, expected[i].moving);
    }
}

TEST_F(MoveFieldScenarioTest, ControlMovesTheCharacterAndHitsCountOutsideTheWindowOnly)
{
    ASSERT_NE(startFlatField(), nullptr);
    character = placeCharacter(CCPoint(100.0f, 120.0f));
    character->retain(); // read after its death, when the field may have let it go
    move = dynamic_cast<VqComponentMove*>(character->components().front());
    health = character->healthComponent();
    ASSERT_NE(move, nullptr);
    ASSERT_NE(health, nullptr);
    Hazard* hazard = placeHazard();

    expectFrames(frames(2), run(2, 100, 0, 2, 0, false), "standing");
    // The move starts in the first update after the press; the body then runs at 3 m/s,
    // a point a frame, and goes on sliding on the frictionless platform after the stop.
    control(kVqActionButtonPressed);
    expectFrames(frames(3), run(3, 100, 1, 2, 0, true), "pressed");
    // The first hit counts at once; the next touch, 0.25 s later, falls in its 0.5 s
    // window.
    expectFrames(frames(15, hazard), run(15, 103, 1, 1, 0, true), "first hit");
    expectFrames(frames(1, hazard), run(1, 118, 1, 1, 0, true), "inside the window");
    moveHazard(*hazard, kAway);
    control(kVqActionButtonReleased);
    expectFrames(frames(20), run(20, 119, 1, 1, 0, false), "released");
    // 0.6 s after the first hit a touch counts: the last hit point goes and, with no
    // death delay, the kill follows in the same frame's update; a defeated animation
    // of no length finishes the character at once, and it moves no more.
    expectFrames(frames(2, hazard), run(2, 139, 0, 0, kVqStateFinished, false), "second hit");

    // Tearing the field down leaves no shared input controller behind.
    CCDirector::sharedDirector()->replaceScene(CCScene::create());
    runFrames(2);
    field = nullptr;
    character->release();
    EXPECT_EQ(VqPInputController::existingController(), nullptr);
}

} // namespace
