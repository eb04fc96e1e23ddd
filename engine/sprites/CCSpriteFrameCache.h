// CCSpriteFrameCache: sprite frames by name, filled from sprite-sheet property lists.
// A sheet is a "frames" dictionary (format versions 0 to 3, as texture packers write
// them) and a "metadata" dictionary naming the texture file relative to the sheet.
// Main thread only.
#pragma once

#include "base/CCObject.h"

#include <string>

class CCDictionary;
class CCSpriteFrame;
class CCTexture2D;

class CCSpriteFrameCache : public CCObject {
public:
    static CCSpriteFrameCache* sharedSpriteFrameCache();
    static void purgeSharedSpriteFrameCache();

    ~CCSpriteFrameCache() override;

    // Adds every frame of the sheet; frames of the same name are replaced. A sheet that
    // cannot be read adds nothing and logs why; a sheet whose texture cannot be loaded
    // is logged and its frames show the texture cache's placeholder.
    void addSpriteFramesWithFile(const std::string& plistFile);
    void addSpriteFrame(CCSpriteFrame* frame, const std::string& frameName);
    // Null when no frame has this name.
    CCSpriteFrame* spriteFrameByName(const std::string& frameName) const;
    void removeSpriteFrameByName(const std::string& frameName);
    void removeSpriteFrames();

private:
    CCSpriteFrameCache();
    void addFramesOfSheet(const CCDictionary& frames, int format, CCTexture2D* texture,
                          const std::string& plistFile);

    CCDictionary* m_frames;
};
