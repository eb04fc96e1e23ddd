// A built game field of World2 (the screen graph of ScreenGraphTestSupport.h, a world
// without a menu over it), not running, with level sections and object models made in
// memory: for the creation queue, linkers, teleports, removal and the field's services.
#pragma once

#include "ScreenGraphTestSupport.h"
#include "ScreenTestSupport.h"
#include "PowerupTestSupport.h"

#include "catalogue/assets/VqModelAssetCharacter.h"
#include "catalogue/assets/VqModelAssetObstacle.h"
#include "catalogue/assets/VqModelAssetPowerup.h"
#include "catalogue/assets/VqModelObjectAsset.h"
#include "catalogue/assets/VqModelObjectAssetCharacter.h"
#include "catalogue/assets/VqModelObjectAssetPowerup.h"
#include "catalogue/assets/VqModelObjectAssetUnit.h"
#include "catalogue/gameobjects/VqModelLinker.h"
#include "catalogue/media/VqModelAnimation.h"
#include "catalogue/screens/VqModelLevelSection.h"
#include "catalogue/screens/VqModelScreenScene.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributeString.h"
#include "objects/base/VqPObject.h"
#include "objects/widgets/VqPObjectText.h"
#include "screens/VqPScreenScene.h"

#include "base/CCAutoreleasePool.h"
#include "director/CCDirector.h"

#include <memory>
#include <string>
#include <vector>

namespace field_test {

// A scene object whose type word, box and model a test chooses.
class TestObject : public VqPObject {
public:
    static TestObject* create(int typeFlags, const CCSize& size = CCSize(100.0f, 100.0f),
                              std::shared_ptr<VqModel> model = nullptr)
    {
        auto* object = new TestObject(typeFlags, size, std::move(model));
        object->autorelease();
        return object;
    }
    CCRect boundingRect() override
    {
        const CCPoint& at = getPosition();
        return CCRect(at.x - m_size.width / 2, at.y - m_size.height / 2, m_size.width, m_size.height);
    }

private:
    TestObject(int typeFlags, const CCSize& size, std::shared_ptr<VqModel> model)
        : VqPObject(std::move(model)), m_size(size)
    {
        setTypeFlags(typeFlags);
    }
    CCSize m_size;
};

class FieldTest : public screens_test::ScreenGraphTest {
public:
    void SetUp() override
    {
        ScreenGraphTest::SetUp();
        CCDirector::sharedDirector()->setFixedDeltaTime(screen_test::kFrameTime);
        screens().setCurrentScreen("World2");
        field = VqPScreenScene::create();
        ASSERT_NE(field, nullptr);
        field->retain();
    }
    void TearDown() override
    {
        if (field != nullptr) {
            field->release();
        }
        ScreenGraphTest::TearDown();
    }

    static std::shared_ptr<VqModelScreenScene> world2Model() { return VqModelScreenScene::findByName("World2"); }

    // A registered section of World2 holding `objects` in that order.
    static std::shared_ptr<VqModelLevelSection> section(const std::vector<std::shared_ptr<VqModel>>& objects,
                                                        const std::shared_ptr<VqModelScreenScene>& screen = world2Model())
    {
        auto made = makeModel<VqModelLevelSection>();
        for (const auto& object : objects) {
            made->addChild(object, true);
        }
        screen->addChild(made, true);
        VqModelController::sharedInstance()->addModel(made);
        return made;
    }

    // A solid unit placing an obstacle with a 40 by 40 box shape and an empty idle
    // animation: a plain object with a body.
    static std::shared_ptr<VqModelObjectAsset> plainModel(const CCPoint& position = CCPoint(0.0f, 0.0f))
    {
        auto asset = makeModel<VqModelAssetObstacle>();
        asset->setBoxCollisionShape(CCSize(40.0f, 40.0f), CCPoint(20.0f, 20.0f));
        screen_test::setAttribute<VqAttributeAnimation>(*asset, "Idle Animation", makeModel<VqModelAnimation>());
        auto model = makeModel<VqModelObjectAssetUnit>();
        model->setCollisionType("kCharacterCollision");
        model->setAsset(asset);
        model->setPosition(position);
        return model;
    }
    // A placed character whose asset has a 40 by 40 box shape.
    static std::shared_ptr<VqModelObjectAssetCharacter> characterModel()
    {
        auto asset = makeModel<VqModelAssetCharacter>();
        asset->setBoxCollisionShape(CCSize(40.0f, 40.0f), CCPoint(20.0f, 20.0f));
        auto model = makeModel<VqModelObjectAssetCharacter>();
        model->setAsset(asset);
        return model;
    }
    static std::shared_ptr<VqModelObjectAssetPowerup> powerupModel(const std::string& type,
                                                                  const CCPoint& position = CCPoint(0.0f, 0.0f))
    {
        auto model = powerup_test::placedPowerup(type);
        model->setPosition(position);
        return model;
    }
    static std::shared_ptr<VqModelLinker> linker(const std::shared_ptr<VqModelObject>& a,
                                                 const std::shared_ptr<VqModelObject>& b, float speed = 0.0f,
                                                 bool buttonActivated = false)
    {
        auto made = makeModel<VqModelLinker>();
        made->setObjects(a, b, true);
        screen_test::setAttribute<VqAttributeFloat>(*made, "Speed", speed);
        screen_test::setAttribute<VqAttributeFloat>(*made, "Torque", 50.0f);
        screen_test::setAttribute<VqAttributeBool>(*made, "Button Activated", buttonActivated);
        return made;
    }
    static void hide(VqModel& model) { screen_test::setAttribute<VqAttributeBool>(model, "Hidden", true); }

    // Runs the creation queue until it reports a finished entry; the number of calls.
    int createAll() const
    {
        int calls = 1;
        while (!field->processObjectCreationQueue()) {
            ++calls;
        }
        return calls;
    }
    // The scene objects on the world layer, in child order.
    std::vector<VqPObject*> worldObjects() const
    {
        std::vector<VqPObject*> objects;
        CCNode* layer = field->worldLayer();
        for (unsigned i = 0; i < layer->getChildrenCount(); ++i) {
            if (auto* object = dynamic_cast<VqPObject*>(layer->getChildren()->objectAtIndex(i))) {
                objects.push_back(object);
            }
        }
        return objects;
    }
    VqPObject* worldObjectTagged(const VqModel& model) const
    {
        return dynamic_cast<VqPObject*>(field->worldLayer()->getChildByTag(static_cast<int>(model.id())));
    }
    // The text objects among `object`'s children (a unit's own child is its idle animation).
    static std::vector<VqPObjectText*> textChildren(CCNode& object)
    {
        std::vector<VqPObjectText*> texts;
        for (CCObject* child : *object.getChildren()) {
            if (auto* text = dynamic_cast<VqPObjectText*>(child)) {
                texts.push_back(text);
            }
        }
        return texts;
    }
    static void drainPool() { CCPoolManager::sharedPoolManager()->finalize(); }

    VqPScreenScene* field = nullptr;
};

} // namespace field_test
