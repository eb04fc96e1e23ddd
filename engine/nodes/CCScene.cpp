/*
 * Makes a node whose position is its lower left corner and whose content size init sets to the
 * window size.
 */
#include "nodes/CCScene.h"

#include "director/CCDirector.h"

CCScene::CCScene()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCScene* CCScene::create()
{
    return ccCreateAutoreleased<CCScene>();
}

bool CCScene::init()
{
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}
