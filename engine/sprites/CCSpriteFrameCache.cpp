/*
 * Keeps sprite frames by name in one dictionary owned by a lazily created singleton.
 * addSpriteFramesWithFile reads a property list, checks its "frames" dictionary and format number,
 * and loads the sheet's texture or the placeholder. addFramesOfSheet then reads each entry with
 * the reader for that format, rejects malformed ones and stores the frame under its name and its
 * aliases. Single adds, lookups and removals work on the same dictionary.
 */
#include "sprites/CCSpriteFrameCache.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "platform/CCEngineLog.h"
#include "sprites/CCSpriteFrame.h"
#include "support/CCPropertyList.h"
#include "textures/CCTextureCache.h"

#include <cmath>
#include <filesystem>
#include <iterator>

namespace {

// The one pointer shared by sharedSpriteFrameCache and purgeSharedSpriteFrameCache; it is null
// until first use.
CCSpriteFrameCache*& instance()
{
    static CCSpriteFrameCache* cache = nullptr;
    return cache;
}

struct FrameValues {
    CCRect rect;
    bool rotated = false;
    CCPoint offset;
    CCSize originalSize;
};

// A missing key reads as 0; flagFor below likewise reads a missing key as false.
float numberFor(const CCDictionary& dict, const char* key)
{
    const CCString* value = dict.stringForKey(key);
    return value ? value->floatValue() : 0.0f;
}

const std::string& textFor(const CCDictionary& dict, const char* key)
{
    return dict.valueForKey(key)->getString();
}

bool flagFor(const CCDictionary& dict, const char* key)
{
    const CCString* value = dict.stringForKey(key);
    return value && value->boolValue();
}

// Format 0: loose numbers.
FrameValues readNumberedFrame(const CCDictionary& dict)
{
    FrameValues values;
    values.rect = CCRect(numberFor(dict, "x"), numberFor(dict, "y"), numberFor(dict, "width"),
                         numberFor(dict, "height"));
    values.offset = CCPoint(numberFor(dict, "offsetX"), numberFor(dict, "offsetY"));
    // Negative original sizes count as positive; a zero size is later replaced by the rectangle's
    // size in addFramesOfSheet.
    values.originalSize = CCSize(std::fabs(numberFor(dict, "originalWidth")),
                                 std::fabs(numberFor(dict, "originalHeight")));
    return values;
}

// Formats 1 and 2: rectangle texts; format 1 has no rotation flag, which reads as false.
FrameValues readRectFrame(const CCDictionary& dict)
{
    FrameValues values;
    values.rect = CCRectFromString(textFor(dict, "frame"));
    values.rotated = flagFor(dict, "rotated");
    values.offset = CCPointFromString(textFor(dict, "offset"));
    values.originalSize = CCSizeFromString(textFor(dict, "sourceSize"));
    return values;
}

// Format 3: sprite-prefixed keys; the picture's size is "spriteSize".
FrameValues readSpriteFrame(const CCDictionary& dict)
{
    FrameValues values;
    const CCRect textureRect = CCRectFromString(textFor(dict, "textureRect"));
    // Only the origin comes from textureRect; the size comes from spriteSize, the picture's
    // unrotated size. Example: textureRect {{10,20},{64,32}} rotated with spriteSize {32,64} gives
    // the rect (10,20,32,64).
    values.rect = CCRect(textureRect.origin.x, textureRect.origin.y, 0.0f, 0.0f);
    values.rect.size = CCSizeFromString(textFor(dict, "spriteSize"));
    values.rotated = flagFor(dict, "textureRotated");
    values.offset = CCPointFromString(textFor(dict, "spriteOffset"));
    values.originalSize = CCSizeFromString(textFor(dict, "spriteSourceSize"));
    return values;
}

using FrameReader = FrameValues (*)(const CCDictionary&);
// Indexed by format number, so formats 1 and 2 share one reader and kFormatCount is 4.
constexpr FrameReader kFrameReaders[] = {readNumberedFrame, readRectFrame, readRectFrame, readSpriteFrame};
constexpr int kFormatCount = static_cast<int>(std::size(kFrameReaders));

bool isUsable(const FrameValues& values)
{
    const CCRect& r = values.rect;
    // A negative origin or size marks an entry as malformed; zero sizes pass.
    return r.origin.x >= 0.0f && r.origin.y >= 0.0f && r.size.width >= 0.0f && r.size.height >= 0.0f;
}

// The texture named by the sheet's metadata, relative to the sheet; without a name,
// the sheet's own name with ".png".
std::string texturePathFor(const CCDictionary* metadata, const std::string& plistFile)
{
    // realTextureFileName wins over textureFileName and is joined to the sheet's folder:
    // "ui/sheet.plist" naming "sheet.pvr" gives "ui/sheet.pvr"; with neither name it gives
    // "ui/sheet.png".
    std::string name;
    if (metadata) {
        name = textFor(*metadata, "realTextureFileName");
        if (name.empty()) {
            name = textFor(*metadata, "textureFileName");
        }
    }
    if (name.empty()) {
        return std::filesystem::path(plistFile).replace_extension(".png").string();
    }
    return (std::filesystem::path(plistFile).parent_path() / name).string();
}

} // namespace

// The private constructor makes the frame dictionary; the destructor releases it.
CCSpriteFrameCache::CCSpriteFrameCache() : m_frames(new CCDictionary()) {}

CCSpriteFrameCache::~CCSpriteFrameCache()
{
    m_frames->release();
}

CCSpriteFrameCache* CCSpriteFrameCache::sharedSpriteFrameCache()
{
    if (!instance()) {
        instance() = new CCSpriteFrameCache();
    }
    return instance();
}

void CCSpriteFrameCache::purgeSharedSpriteFrameCache()
{
    releaseHeld(instance());
}

void CCSpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile)
{
    CCDictionary* sheet = CCPropertyList::dictionaryWithContentsOfFile(plistFile);
    if (!sheet) {
        return;
    }
    const auto* frames = dynamic_cast<const CCDictionary*>(sheet->objectForKey("frames"));
    if (!frames) {
        ccEngineLog("CCSpriteFrameCache: %s has no \"frames\" dictionary", plistFile.c_str());
        return;
    }
    const auto* metadata = dynamic_cast<const CCDictionary*>(sheet->objectForKey("metadata"));
    // A sheet without metadata is read as format 0; any number outside the reader table is
    // rejected before the texture is loaded.
    const int format = metadata ? metadata->valueForKey("format")->intValue() : 0;
    if (format < 0 || format >= kFormatCount) {
        ccEngineLog("CCSpriteFrameCache: %s has unsupported format %d", plistFile.c_str(), format);
        return;
    }
    // One texture is looked up per sheet and shared by all of its frames.
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(texturePathFor(metadata, plistFile));
    if (!texture) {
        // The frames stay usable and show up as flat placeholder boxes of their size.
        ccEngineLog("CCSpriteFrameCache: no texture for %s; its frames show a placeholder", plistFile.c_str());
        texture = CCTextureCache::sharedTextureCache()->placeholderTexture();
    }
    addFramesOfSheet(*frames, format, texture, plistFile);
}

void CCSpriteFrameCache::addFramesOfSheet(const CCDictionary& frames, int format, CCTexture2D* texture,
                                          const std::string& plistFile)
{
    // Each entry is read only if it is a dictionary; otherwise, or when isUsable fails, it is
    // logged and skipped while the other frames still load.
    for (const auto& [name, value] : frames) {
        const auto* entry = dynamic_cast<const CCDictionary*>(value);
        FrameValues values;
        if (entry) {
            values = kFrameReaders[format](*entry);
        }
        if (!entry || !isUsable(values)) {
            ccEngineLog("CCSpriteFrameCache: skipping malformed frame \"%s\" of %s", name.c_str(), plistFile.c_str());
            continue;
        }
        // A zero or negative original size, such as a format-0 entry without original sizes, falls
        // back to the rectangle's size.
        if (values.originalSize.width <= 0.0f || values.originalSize.height <= 0.0f) {
            values.originalSize = values.rect.size;
        }
        CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, values.rect, values.rotated, values.offset,
                                                                values.originalSize);
        // One frame object is stored under its name and under each string alias; any earlier entry
        // with the same key is replaced, and non-string aliases are ignored.
        m_frames->setObject(frame, name);
        if (const auto* aliases = dynamic_cast<const CCArray*>(entry->objectForKey("aliases"))) {
            for (CCObject* alias : *aliases) {
                if (const auto* aliasName = dynamic_cast<const CCString*>(alias)) {
                    m_frames->setObject(frame, aliasName->getString());
                }
            }
        }
    }
}

void CCSpriteFrameCache::addSpriteFrame(CCSpriteFrame* frame, const std::string& frameName)
{
    m_frames->setObject(frame, frameName);
}

CCSpriteFrame* CCSpriteFrameCache::spriteFrameByName(const std::string& frameName) const
{
    // An unknown name gives a null object, and dynamic_cast of null is null, so the result is
    // null.
    return dynamic_cast<CCSpriteFrame*>(m_frames->objectForKey(frameName));
}

void CCSpriteFrameCache::removeSpriteFrameByName(const std::string& frameName)
{
    m_frames->removeObjectForKey(frameName);
}

void CCSpriteFrameCache::removeSpriteFrames()
{
    m_frames->removeAllObjects();
}
