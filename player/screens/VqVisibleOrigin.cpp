#include "screens/VqVisibleOrigin.h"

#include "director/CCDirector.h"

CCPoint visibleOrigin()
{
    return CCDirector::sharedDirector()->getContentOffset();
}
