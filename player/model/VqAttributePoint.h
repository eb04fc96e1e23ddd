// VqAttributePoint: a point (positions, scales, velocities) with a random range,
// per-axis bounds, per-axis empty marks that count only where empty values are allowed,
// and keyframe curves per axis and object state.
#pragma once

#include "model/VqAnimationCurveMap.h"
#include "model/VqAttributeValue.h"

class VqBaseAttributePoint : public VqAttributeValue<CCPoint> {
public:
    VqBaseAttributePoint(const VqKeyName& name, VqModel* owner, unsigned flags = 0);
    VqBaseAttributePoint(const VqKeyName& name, VqModel* owner, const VqBaseAttributePoint& source);

    // "value", "variableValue", "isXEmpty", "isYEmpty", "animationsX", "animationsY".
    void collectKeys() const override;
    void pack(VqMessagePack& map) const override;
    // Stores what the file holds unclamped and silently; absent keys change nothing.
    void unpack(const VqMessagePack& map) override;
    void setFromDictionary(CCObject* object) override;
    CCDictionary* dictionary() const override;
    // The X curve of exactly that state, then the Y curve, each when present.
    std::vector<VqAnimationCurve*> curvesForState(int state) const override;
    // Takes ownership of curves[0] (X) and curves[1] (Y); fewer than two throw
    // std::out_of_range and store nothing.
    void setCurves(const std::vector<VqAnimationCurve*>& curves, int state) override;

    // Each axis clamped into its bounds; an equal point does nothing.
    void setValue(const CCPoint& value, bool silent);
    const CCPoint& variableValue() const { return m_variableValue; }
    const CCPoint& minimum() const { return m_minimum; }
    const CCPoint& maximum() const { return m_maximum; }
    void setMinimum(const CCPoint& minimum) { m_minimum = minimum; }
    void setMaximum(const CCPoint& maximum) { m_maximum = maximum; }
    bool emptyAllowed() const { return m_emptyAllowed; }
    void setEmptyAllowed(bool allowed, bool silent);
    bool isXEmpty() const { return m_isXEmpty; }
    bool isYEmpty() const { return m_isYEmpty; }
    // Marks both axes; notifies only where empty values are allowed.
    void setEmpty(bool empty, bool silent);

    // The curve offsets of exactly that state at `time`; 0 on an axis without a curve.
    CCPoint valueAtFrame(float time, int state) const;
    // The value spread by the range on each axis (y is drawn first).
    CCPoint randomValue() const;

private:
    CCPoint clamped(CCPoint point) const;
    void storeCurve(VqAnimationCurveMap& curves, VqAnimationCurve* curve, int state);

    CCPoint m_variableValue;
    CCPoint m_minimum;
    CCPoint m_maximum;
    bool m_emptyAllowed = false;
    bool m_isXEmpty = false;
    bool m_isYEmpty = false;
    VqAnimationCurveMap m_animationsX;
    VqAnimationCurveMap m_animationsY;
};

class VqAttributePoint : public VqAttributeIdentity<VqAttributePoint, VqBaseAttributePoint> {
public:
    static constexpr const char kClassName[] = "VqAttributePoint";
    VqAttributePoint(const VqKeyName& name, VqModel* owner, unsigned flags = 0) : VqAttributeIdentity(name, owner, flags) {}
    VqAttributePoint(const VqKeyName& name, VqModel* owner, const VqAttributePoint& source)
        : VqAttributeIdentity(name, owner, source)
    {
    }
};
