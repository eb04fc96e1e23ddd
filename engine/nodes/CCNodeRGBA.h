// CCNodeRGBA: a node with a colour and an opacity. The displayed values are the node's
// own multiplied by its parent's displayed ones when the parent cascades them, so a
// fade on a label reaches the glyphs it is made of.
#pragma once

#include "base/ccTypes.h"
#include "nodes/CCNode.h"

// What colour and opacity actions (fades) need from their target.
class CCRGBAProtocol {
public:
    virtual ~CCRGBAProtocol() = default;

    virtual void setColor(const ccColor3B& color) = 0;
    virtual const ccColor3B& getColor() const = 0;
    virtual const ccColor3B& getDisplayedColor() const = 0;
    virtual void setOpacity(GLubyte opacity) = 0;
    virtual GLubyte getOpacity() const = 0;
    virtual GLubyte getDisplayedOpacity() const = 0;

    virtual bool isCascadeColorEnabled() const = 0;
    virtual void setCascadeColorEnabled(bool enabled) = 0;
    virtual bool isCascadeOpacityEnabled() const = 0;
    virtual void setCascadeOpacityEnabled(bool enabled) = 0;
    // Recomputes the displayed value from the parent's displayed one.
    virtual void updateDisplayedColor(const ccColor3B& parentColor) = 0;
    virtual void updateDisplayedOpacity(GLubyte parentOpacity) = 0;
};

class CCNodeRGBA : public CCNode, public CCRGBAProtocol {
public:
    static CCNodeRGBA* create();

    // A node takes on the displayed colour and opacity of a parent that cascades them,
    // and drops them when it leaves that parent.
    void setParent(CCNode* parent) override;

    void setColor(const ccColor3B& color) override;
    const ccColor3B& getColor() const override { return m_realColor; }
    const ccColor3B& getDisplayedColor() const override { return m_displayedColor; }
    void setOpacity(GLubyte opacity) override;
    GLubyte getOpacity() const override { return m_realOpacity; }
    GLubyte getDisplayedOpacity() const override { return m_displayedOpacity; }

    bool isCascadeColorEnabled() const override { return m_cascadeColorEnabled; }
    void setCascadeColorEnabled(bool enabled) override;
    bool isCascadeOpacityEnabled() const override { return m_cascadeOpacityEnabled; }
    void setCascadeOpacityEnabled(bool enabled) override;
    void updateDisplayedColor(const ccColor3B& parentColor) override;
    void updateDisplayedOpacity(GLubyte parentOpacity) override;

private:
    // The parent's displayed values when it cascades them, else white / opaque.
    ccColor3B inheritedColor() const;
    GLubyte inheritedOpacity() const;

    ccColor3B m_realColor = ccWHITE;
    ccColor3B m_displayedColor = ccWHITE;
    GLubyte m_realOpacity = 255;
    GLubyte m_displayedOpacity = 255;
    bool m_cascadeColorEnabled = false;
    bool m_cascadeOpacityEnabled = false;
};
