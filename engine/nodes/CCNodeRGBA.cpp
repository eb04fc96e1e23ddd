/*
 * Keeps each node's own colour and opacity apart from the displayed ones, which are the own values
 * multiplied channel by channel with what the parent passes down. Setting a value, changing the
 * parent or toggling cascading recomputes the displayed value. Where cascading is on, the result
 * is pushed down recursively through the RGBA children. A child that is not an RGBA node is
 * skipped, and its own children are not reached from here.
 */
#include "nodes/CCNodeRGBA.h"

namespace {
// Scales a channel by a factor in 0..255 and truncates, so 255 leaves a value unchanged; 200 with
// factor 128 gives 25600 / 255 = 100. The product is computed in int, and 255 x 255 = 65025 fits
// there.
GLubyte multiplied(GLubyte value, GLubyte factor)
{
    return static_cast<GLubyte>(value * factor / 255);
}

ccColor3B multiplied(const ccColor3B& color, const ccColor3B& factor)
{
    return {multiplied(color.r, factor.r), multiplied(color.g, factor.g), multiplied(color.b, factor.b)};
}

CCRGBAProtocol* rgbaOf(CCNode* node)
{
    return dynamic_cast<CCRGBAProtocol*>(node);
}

template <typename Call>
void forEachRGBAChild(CCNode* node, Call call)
{
    for (CCObject* object : *node->getChildren()) {
        if (CCRGBAProtocol* child = rgbaOf(static_cast<CCNode*>(object))) {
            call(child);
        }
    }
}
} // namespace

CCNodeRGBA* CCNodeRGBA::create()
{
    return ccCreateAutoreleased<CCNodeRGBA>();
}

// Runs after the base call so that inheritedColor reads the new parent. A null or non-RGBA parent
// gives white and full opacity, which drops any tint from the old parent.
void CCNodeRGBA::setParent(CCNode* parent)
{
    CCNode::setParent(parent);
    updateDisplayedColor(inheritedColor());
    updateDisplayedOpacity(inheritedOpacity());
}

void CCNodeRGBA::setColor(const ccColor3B& color)
{
    m_realColor = color;
    updateDisplayedColor(inheritedColor());
}

void CCNodeRGBA::setOpacity(GLubyte opacity)
{
    m_realOpacity = opacity;
    updateDisplayedOpacity(inheritedOpacity());
}

void CCNodeRGBA::setCascadeColorEnabled(bool enabled)
{
    m_cascadeColorEnabled = enabled;
    // Turning cascading off sends white to the children so they show only their own colour again;
    // this node's own displayed colour does not change.
    const ccColor3B passedOn = enabled ? m_displayedColor : ccWHITE;
    forEachRGBAChild(this, [&passedOn](CCRGBAProtocol* child) { child->updateDisplayedColor(passedOn); });
}

void CCNodeRGBA::setCascadeOpacityEnabled(bool enabled)
{
    m_cascadeOpacityEnabled = enabled;
    const GLubyte passedOn = enabled ? m_displayedOpacity : 255;
    forEachRGBAChild(this, [passedOn](CCRGBAProtocol* child) { child->updateDisplayedOpacity(passedOn); });
}

void CCNodeRGBA::updateDisplayedColor(const ccColor3B& parentColor)
{
    m_displayedColor = multiplied(m_realColor, parentColor);
    if (m_cascadeColorEnabled) {
        const ccColor3B passedOn = m_displayedColor;
        forEachRGBAChild(this, [&passedOn](CCRGBAProtocol* child) { child->updateDisplayedColor(passedOn); });
    }
}

void CCNodeRGBA::updateDisplayedOpacity(GLubyte parentOpacity)
{
    m_displayedOpacity = multiplied(m_realOpacity, parentOpacity);
    if (m_cascadeOpacityEnabled) {
        const GLubyte passedOn = m_displayedOpacity;
        forEachRGBAChild(this, [passedOn](CCRGBAProtocol* child) { child->updateDisplayedOpacity(passedOn); });
    }
}

ccColor3B CCNodeRGBA::inheritedColor() const
{
    const CCRGBAProtocol* parent = rgbaOf(getParent());
    return parent && parent->isCascadeColorEnabled() ? parent->getDisplayedColor() : ccWHITE;
}

GLubyte CCNodeRGBA::inheritedOpacity() const
{
    const CCRGBAProtocol* parent = rgbaOf(getParent());
    return parent && parent->isCascadeOpacityEnabled() ? parent->getDisplayedOpacity() : 255;
}
