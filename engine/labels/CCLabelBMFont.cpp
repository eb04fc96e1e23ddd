/*
 * Shows a text in a bitmap font using one sprite per character. initWithString takes the cached
 * font and loads one texture per page into m_pages in page-id order. It then stores the settings
 * and runs updateLabel, as every setter does. updateLabel lays the text out and points the sprite
 * at each index to its glyph's page texture and rectangle. When the text shortens, the extra
 * sprites are kept but hidden so later updates can reuse them.
 */
#include "labels/CCLabelBMFont.h"

#include "base/CCArray.h"
#include "labels/CCBMFontConfiguration.h"
#include "platform/CCEngineLog.h"
#include "sprites/CCSprite.h"
#include "textures/CCTexture2D.h"
#include "textures/CCTextureCache.h"

CCLabelBMFont::CCLabelBMFont() : m_pages(new CCArray()), m_glyphs(new CCArray())
{
    // Glyph sprites take on the label's colour and opacity.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
}

CCLabelBMFont::~CCLabelBMFont()
{
    m_glyphs->release();
    m_pages->release();
    releaseHeld(m_font);
}

CCLabelBMFont* CCLabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                     CCTextAlignment alignment, const CCPoint& imageOffset)
{
    auto* label = new CCLabelBMFont();
    if (!label->initWithString(text, fntFile, width, alignment, imageOffset)) {
        label->release();
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool CCLabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                   CCTextAlignment alignment, const CCPoint& imageOffset)
{
    CCBMFontConfiguration* font = CCBMFontConfiguration::configurationForFile(fntFile);
    // The font is fetched before CCNodeRGBA::init, so a missing font fails before the node is
    // initialised.
    if (!font || !CCNodeRGBA::init()) {
        ccEngineLog("CCLabelBMFont: cannot use font %s", fntFile.c_str());
        return false;
    }
    m_pages->removeAllObjects();
    for (const std::string& page : font->getPageFiles()) {
        CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(page);
        if (!texture) {
            // The text still shows, as placeholder boxes of the glyphs' sizes.
            ccEngineLog("CCLabelBMFont: font %s lacks its page image %s; its glyphs show a placeholder",
                        fntFile.c_str(), page.c_str());
            // The placeholder keeps one entry per page id, so updateLabel's objectAtIndex(page)
            // lines up; checkComplete has already ensured every glyph's page exists.
            texture = CCTextureCache::sharedTextureCache()->placeholderTexture();
        }
        m_pages->addObject(texture);
    }
    assignRetained(m_font, font);
    setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_width = width;
    m_alignment = alignment;
    m_imageOffset = imageOffset;
    m_text = text;
    updateLabel();
    return true;
}

void CCLabelBMFont::setString(const std::string& text)
{
    m_text = text;
    updateLabel();
}

void CCLabelBMFont::setAlignment(CCTextAlignment alignment)
{
    m_alignment = alignment;
    updateLabel();
}

void CCLabelBMFont::setWidth(float width)
{
    m_width = width;
    updateLabel();
}

void CCLabelBMFont::setTracking(int tracking)
{
    m_tracking = tracking;
    updateLabel();
}

void CCLabelBMFont::updateLabel()
{
    // Setters called before a successful initWithString only store their value.
    if (!m_font) {
        return;
    }
    const CCBMFontLayout layout = CCBMFontLayout::layoutText(*m_font, m_text, m_width, m_alignment, m_tracking);
    unsigned int index = 0;
    for (const CCBMFontGlyphPlacement& placement : layout.glyphs) {
        CCSprite* sprite = glyphSprite(index++);
        CCRect rect = placement.glyph->rect;
        // imageOffset moves the rectangle read from the page texture, not the sprite's position.
        rect.origin = rect.origin + m_imageOffset;
        sprite->setTexture(static_cast<CCTexture2D*>(m_pages->objectAtIndex(placement.glyph->page)));
        sprite->setTextureRect(rect);
        sprite->setPosition(placement.centre);
        sprite->setVisible(true);
    }
    // Sprites past the text are hidden rather than removed, so a longer text later reuses them.
    for (; index < m_glyphs->count(); ++index) {
        static_cast<CCSprite*>(m_glyphs->objectAtIndex(index))->setVisible(false);
    }
    setContentSize(layout.size);
}

CCSprite* CCLabelBMFont::glyphSprite(unsigned int index)
{
    // Within updateLabel, index rises by one per call, so it never exceeds count, and sprite i
    // stays at array index i.
    if (index >= m_glyphs->count()) {
        m_glyphs->addObject(CCSprite::create());
    }
    auto* sprite = static_cast<CCSprite*>(m_glyphs->objectAtIndex(index));
    // A sprite that was detached from the label is added back, tagged with its index.
    if (sprite->getParent() != this) {
        sprite->removeFromParentAndCleanup(true);
        addChild(sprite, 0, static_cast<int>(index));
    }
    return sprite;
}
