// The running game field: the running scene's child with tag 0, when it is a field.
#include "screens/VqPGameFieldServices.h"

#include "screens/VqPScreen.h"
#include "screens/VqPScreensController.h"

#include "director/CCDirector.h"
#include "nodes/CCScene.h"

namespace {
constexpr int kScreenTag = 0;
}

VqPGameFieldServices* VqPGameFieldServices::running()
{
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    return dynamic_cast<VqPGameFieldServices*>(scene->getChildByTag(kScreenTag));
}

VqPGameFieldServices* VqPGameFieldServices::current()
{
    return dynamic_cast<VqPGameFieldServices*>(VqPScreensController::sharedInstance()->currentScreen());
}
