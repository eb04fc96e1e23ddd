/*
 * A point attribute that clamps its value into per-axis bounds, and also holds a random range,
 * per-axis empty marks and one curve map per axis keyed by object state. It has two record forms.
 * pack and unpack write and read a message-pack map under fixed keys. dictionary and
 * setFromDictionary use "{x,y}" text points and "0"/"1" flag texts. Points loaded from a
 * dictionary are clamped, while unpack stores them as read. Curves enter only through storeCurve,
 * which takes ownership and notifies the owner on each store.
 */
#include "model/VqAttributePoint.h"

#include "model/VqMessagePack.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "services/VqRandom.h"

#include <cfloat>
#include <stdexcept>

namespace {

const VqKeyName kValue("value");
const VqKeyName kVariableValue("variableValue");
const VqKeyName kIsXEmpty("isXEmpty");
const VqKeyName kIsYEmpty("isYEmpty");
const VqKeyName kAnimationsX("animationsX");
const VqKeyName kAnimationsY("animationsY");

CCString* pointText(const CCPoint& point)
{
    // Three decimals, so (1.5, -2) becomes "{1.500,-2.000}"; setFromDictionary reads this form
    // back through CCPointFromString.
    return CCString::createWithFormat("{%.3f,%.3f}", point.x, point.y);
}

// A flag text: true unless missing, empty or false-like.
bool flagFrom(const CCDictionary& dictionary, const std::string& key)
{
    const CCString* text = dictionary.stringForKey(key);
    return text && text->length() > 0 && text->boolValue();
}

float spread(float value, float range)
{
    // Maps a unit draw u to value + range * (2u - 1). For value 10 and range 2, u = 0 gives 8, u =
    // 0.5 gives 10 and u = 0.75 gives 11.
    return value + range * (2.0f * vqRandomUnit() - 1.0f);
}

} // namespace

// The bounds start at -FLT_MAX and FLT_MAX, so clamped leaves every finite point as it is until
// setMinimum or setMaximum narrow them.
VqBaseAttributePoint::VqBaseAttributePoint(const VqKeyName& name, VqModel* owner, unsigned flags)
    : VqAttributeValue(name, owner, flags), m_minimum(-FLT_MAX, -FLT_MAX), m_maximum(FLT_MAX, FLT_MAX)
{
}

// Empty marks carry over only where the source allowed empties. The curve maps own their curves
// through unique_ptr, so they go through cloneAnimationMap instead of being shared.
VqBaseAttributePoint::VqBaseAttributePoint(const VqKeyName& name, VqModel* owner, const VqBaseAttributePoint& source)
    : VqAttributeValue(name, owner, source),
      m_variableValue(source.m_variableValue),
      m_minimum(source.m_minimum),
      m_maximum(source.m_maximum),
      m_emptyAllowed(source.m_emptyAllowed),
      m_isXEmpty(source.m_emptyAllowed && source.m_isXEmpty),
      m_isYEmpty(source.m_emptyAllowed && source.m_isYEmpty),
      m_animationsX(cloneAnimationMap(source.m_animationsX)),
      m_animationsY(cloneAnimationMap(source.m_animationsY))
{
}

void VqBaseAttributePoint::collectKeys() const
{
    VqAttributeValue::collectKeys();
    // The base call already registers "value"; these are the keys only the point writes.
    for (const VqKeyName* key : {&kVariableValue, &kIsXEmpty, &kIsYEmpty, &kAnimationsX, &kAnimationsY}) {
        VqMessagePack::collectKey(*key);
    }
}

void VqBaseAttributePoint::pack(VqMessagePack& map) const
{
    // "value" is written here instead of through VqAttributeValue::pack. The bounds and
    // m_emptyAllowed are not part of the record.
    map.set(kValue, m_value);
    map.set(kVariableValue, m_variableValue);
    map.set(kIsXEmpty, m_isXEmpty);
    map.set(kIsYEmpty, m_isYEmpty);
    packAnimations(map, kAnimationsX, m_animationsX);
    packAnimations(map, kAnimationsY, m_animationsY);
}

void VqBaseAttributePoint::unpack(const VqMessagePack& map)
{
    map.read(kValue, m_value);
    map.read(kVariableValue, m_variableValue);
    map.read(kIsXEmpty, m_isXEmpty);
    map.read(kIsYEmpty, m_isYEmpty);
    // An axis's curves are replaced only when unpackAnimations yields a map; otherwise the
    // existing curves stay.
    if (auto curves = unpackAnimations(map, kAnimationsX)) {
        m_animationsX = std::move(*curves);
    }
    if (auto curves = unpackAnimations(map, kAnimationsY)) {
        m_animationsY = std::move(*curves);
    }
}

void VqBaseAttributePoint::setFromDictionary(CCObject* object)
{
    auto* dictionary = dynamic_cast<CCDictionary*>(object);
    if (!dictionary) {
        return;
    }
    // Missing or empty text leaves the field unchanged; loaded points are clamped into the bounds,
    // unlike in unpack.
    const auto loadPoint = [&](const std::string& key, CCPoint& field) {
        const CCString* text = dictionary->stringForKey(key);
        if (text && text->length() > 0) {
            field = clamped(CCPointFromString(text->getString()));
        }
    };
    loadPoint(kValue, m_value);
    loadPoint(kVariableValue, m_variableValue);
    // The X mark is always taken from the record, with a missing key reading as false. The Y mark
    // is read only while empties are allowed and otherwise keeps its value.
    m_isXEmpty = flagFrom(*dictionary, kIsXEmpty);
    if (m_emptyAllowed) {
        m_isYEmpty = flagFrom(*dictionary, kIsYEmpty);
    }
    // Only an array under the key replaces the curves; any other object leaves them unchanged.
    if (auto* records = dynamic_cast<CCArray*>(dictionary->objectForKey(kAnimationsX))) {
        m_animationsX = animationsFromDictionary(records);
    }
    if (auto* records = dynamic_cast<CCArray*>(dictionary->objectForKey(kAnimationsY))) {
        m_animationsY = animationsFromDictionary(records);
    }
}

CCDictionary* VqBaseAttributePoint::dictionary() const
{
    CCDictionary* dictionary = VqAttributeValue::dictionary();
    dictionary->setObject(pointText(m_value), kValue);
    dictionary->setObject(pointText(m_variableValue), kVariableValue);
    // Flags are written as "1" or "0", which flagFrom reads back through boolValue.
    dictionary->setObject(CCString::createWithFormat("%d", m_isXEmpty ? 1 : 0), kIsXEmpty);
    dictionary->setObject(CCString::createWithFormat("%d", m_isYEmpty ? 1 : 0), kIsYEmpty);
    // The key is left out when animationsDictionary gives null, so reloading this dictionary keeps
    // the curves already held.
    if (CCArray* records = animationsDictionary(m_animationsX)) {
        dictionary->setObject(records, kAnimationsX);
    }
    if (CCArray* records = animationsDictionary(m_animationsY)) {
        dictionary->setObject(records, kAnimationsY);
    }
    return dictionary;
}

std::vector<VqAnimationCurve*> VqBaseAttributePoint::curvesForState(int state) const
{
    std::vector<VqAnimationCurve*> curves;
    // X is always checked first, so the result holds zero, one or two curves. With a lone Y curve,
    // element 0 is the Y curve, not an X curve.
    for (const VqAnimationCurveMap* axis : {&m_animationsX, &m_animationsY}) {
        if (VqAnimationCurve* curve = curveForState(*axis, state)) {
            curves.push_back(curve);
        }
    }
    return curves;
}

void VqBaseAttributePoint::setCurves(const std::vector<VqAnimationCurve*>& curves, int state)
{
    // Checked before anything is taken, so a refused call leaves both axes as they were.
    if (curves.size() < 2) {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    storeCurve(m_animationsX, curves[0], state);
    storeCurve(m_animationsY, curves[1], state);
}

void VqBaseAttributePoint::storeCurve(VqAnimationCurveMap& curves, VqAnimationCurve* curve, int state)
{
    // operator[] creates an empty slot for a new state. The pointer check stops reset from
    // deleting a curve that is being stored again. A null curve empties the slot.
    std::unique_ptr<VqAnimationCurve>& stored = curves[state];
    if (stored.get() != curve) {
        stored.reset(curve);
    }
    // This runs even when nothing changed and takes no silent flag, so setCurves always notifies
    // twice.
    valueChanged(kValueChange);
}

void VqBaseAttributePoint::setValue(const CCPoint& value, bool silent)
{
    // Clamping comes before the base equality test. With maximum x 100 and value (100,0), setting
    // (150,0) clamps to (100,0) and does nothing.
    VqAttributeValue::setValue(clamped(value), silent);
}

void VqBaseAttributePoint::setEmptyAllowed(bool allowed, bool silent)
{
    // Allowing empties leaves both marks as they are.
    if (allowed) {
        m_emptyAllowed = true;
        return;
    }
    // When empties were not allowed, only X is cleared and the method returns with m_emptyAllowed
    // still false; Y is left untouched.
    if (m_isXEmpty) {
        m_isXEmpty = false;
        if (!m_emptyAllowed) {
            return;
        }
        if (!silent) {
            valueChanged(kValueChange);
        }
    }
    // Each cleared mark notifies separately, so clearing both sends two notifications.
    if (m_emptyAllowed && m_isYEmpty) {
        m_isYEmpty = false;
        if (!silent) {
            valueChanged(kValueChange);
        }
    }
    m_emptyAllowed = false;
}

void VqBaseAttributePoint::setEmpty(bool empty, bool silent)
{
    // The call does nothing only when both marks already equal the request.
    if (m_isXEmpty == empty && m_isYEmpty == empty) {
        return;
    }
    m_isXEmpty = empty;
    m_isYEmpty = empty;
    // The marks change even while empties are disallowed, but the owner hears of it only while
    // they are allowed.
    if (m_emptyAllowed && !silent) {
        valueChanged(kValueChange);
    }
}

CCPoint VqBaseAttributePoint::valueAtFrame(float time, int state) const
{
    const VqAnimationCurve* x = curveForState(m_animationsX, state);
    const VqAnimationCurve* y = curveForState(m_animationsY, state);
    // An axis without a curve gives 0, not the stored value.
    return {x ? x->valueAt(time) : 0.0f, y ? y->valueAt(time) : 0.0f};
}

CCPoint VqBaseAttributePoint::randomValue() const
{
    // y takes the first draw: seeded sequences depend on that order.
    const float y = spread(m_value.y, m_variableValue.y);
    const float x = spread(m_value.x, m_variableValue.x);
    return {x, y};
}

CCPoint VqBaseAttributePoint::clamped(CCPoint point) const
{
    // The minimum is applied before the maximum. If the minimum exceeds the maximum, the maximum
    // wins: with min 5 and max 3, x = 4 becomes 5, then 3.
    point.x = point.x < m_minimum.x ? m_minimum.x : point.x;
    point.x = point.x > m_maximum.x ? m_maximum.x : point.x;
    point.y = point.y < m_minimum.y ? m_minimum.y : point.y;
    point.y = point.y > m_maximum.y ? m_maximum.y : point.y;
    return point;
}
