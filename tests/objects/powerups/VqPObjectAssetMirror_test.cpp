// A mirror leaves the list of the field that registered it, whichever field runs by the
// time it goes, and calls nothing on a field that went before it (the sanitizer build
// reports any call on a freed field).
#include "CleanRun.h"
#include "RecordingField.h"

#include "catalogue/fieldobjects/VqModelObjectMirror.h"
#include "model/VqMakeModel.h"
#include "objects/powerups/VqPObjectAssetMirror.h"

#include "director/CCDirector.h"
#include "nodes/CCScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A field that keeps a list of mirrors the way the game field does.
class ListingField : public powerup_test::RecordingField {
public:
    void list(VqPObjectAssetMirror* mirror)
    {
        mirrors.push_back(mirror);
        mirror->setRegisteringField(*this);
    }
    void untrackObject(VqPObject* object) override { std::erase(mirrors, object); }

    std::vector<VqPObject*> mirrors;
};

class MirrorFieldTest : public CleanRunTest {
protected:
    static VqPObjectAssetMirror* newMirror() { return new VqPObjectAssetMirror(makeModel<VqModelObjectMirror>()); }

    // `field` becomes the running field: the tag-0 child of the running scene.
    static void run(ListingField* field)
    {
        CCScene* scene = CCScene::create();
        scene->addChild(field, 0, 0);
        CCDirector::sharedDirector()->runWithScene(scene);
        CCDirector::sharedDirector()->mainLoop();
    }
};

TEST_F(MirrorFieldTest, AMirrorGoingWhileAnotherFieldRunsLeavesTheFieldThatListedIt)
{
    auto* registering = new ListingField();
    VqPObjectAssetMirror* mirror = newMirror();
    registering->worldLayer()->addChild(mirror);
    registering->list(mirror);
    mirror->release();
    auto* other = new ListingField();
    other->list(newMirror());
    run(other);
    ASSERT_EQ(VqPGameFieldServices::running(), other);

    mirror->removeFromParent();

    EXPECT_TRUE(registering->mirrors.empty());
    EXPECT_EQ(other->mirrors.size(), 1u);
    other->mirrors.front()->release();
    registering->release();
    other->release();
}

TEST_F(MirrorFieldTest, AMirrorThatOutlivesItsFieldCallsNothingOnIt)
{
    auto* registering = new ListingField();
    VqPObjectAssetMirror* mirror = newMirror();
    registering->list(mirror);
    registering->release();

    mirror->release();
}

} // namespace
