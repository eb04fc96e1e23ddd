// The engine layer's umbrella header: everything the player may use.
#pragma once

#include "base/CCArray.h"
#include "base/CCAutoreleasePool.h"
#include "base/CCDictionary.h"
#include "base/CCGeometry.h"
#include "base/CCObject.h"
#include "base/CCString.h"
#include "platform/CCEngineLog.h"
#include "platform/CCFileUtils.h"

#define USING_NS_CC
