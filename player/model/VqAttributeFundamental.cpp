/*
 * Implements the plain-number attributes once, as a template over int, unsigned, float and bool.
 * NumberForm supplies the type's full-range default bounds and its text form. The message pack
 * stores value, range and empty mark as they are, while dictionary loading clamps numbers into the
 * current bounds. Curves are kept per state in m_animations, and each state has at most one curve.
 */
#include "model/VqAttributeFundamental.h"

#include "model/VqMessagePack.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "services/VqRandom.h"

#include <cfloat>
#include <climits>
#include <stdexcept>

namespace {

const VqKeyName kValue("value");
const VqKeyName kVariableValue("variableValue");
const VqKeyName kIsEmpty("isEmpty");
const VqKeyName kAnimations("animations");

// What sets the four number types apart: default bounds and the dictionary text form.
template <class T>
struct NumberForm;

// Each specialisation gives the default bounds, which span the whole type, plus the printf format
// and the CCString parser used by the dictionary form.
template <>
struct NumberForm<int> {
    static constexpr int kMinimum = INT_MIN;
    static constexpr int kMaximum = INT_MAX;
    static CCString* text(int value) { return CCString::createWithFormat("%d", value); }
    static int parse(const CCString& text) { return text.intValue(); }
};

template <>
struct NumberForm<unsigned> {
    static constexpr unsigned kMinimum = 0;
    static constexpr unsigned kMaximum = UINT_MAX;
    static CCString* text(unsigned value) { return CCString::createWithFormat("%u", value); }
    static unsigned parse(const CCString& text) { return text.uintValue(); }
};

template <>
struct NumberForm<float> {
    static constexpr float kMinimum = -FLT_MAX;
    static constexpr float kMaximum = FLT_MAX;
    static CCString* text(float value) { return CCString::createWithFormat("%f", static_cast<double>(value)); }
    static float parse(const CCString& text) { return text.floatValue(); }
};

// Booleans are written as "0" or "1" through "%u", and read back with boolValue.
template <>
struct NumberForm<bool> {
    static constexpr bool kMinimum = false;
    static constexpr bool kMaximum = true;
    static CCString* text(bool value) { return CCString::createWithFormat("%u", static_cast<unsigned>(value)); }
    static bool parse(const CCString& text) { return text.boolValue(); }
};

} // namespace

// The default bounds span the type's whole range, so clamped changes nothing until setMinimum or
// setMaximum narrows them.
template <class T>
VqBaseAttributeFundamental<T>::VqBaseAttributeFundamental(const VqKeyName& name, VqModel* owner, unsigned flags)
    : VqAttribute(name, owner, flags), m_minimum(NumberForm<T>::kMinimum), m_maximum(NumberForm<T>::kMaximum)
{
}

template <class T>
VqBaseAttributeFundamental<T>::VqBaseAttributeFundamental(const VqKeyName& name, VqModel* owner,
                                                          const VqBaseAttributeFundamental& source)
    : VqAttribute(name, owner, source),
      m_value(source.m_value),
      m_variableValue(source.m_variableValue),
      m_minimum(source.m_minimum),
      m_maximum(source.m_maximum),
      m_emptyAllowed(source.m_emptyAllowed),
      m_isEmpty(source.m_emptyAllowed && source.m_isEmpty),
      m_animations(cloneAnimationMap(source.m_animations))
{
}

template <class T>
void VqBaseAttributeFundamental<T>::collectKeys() const
{
    VqAttribute::collectKeys();
    for (const VqKeyName* key : {&kValue, &kVariableValue, &kIsEmpty, &kAnimations}) {
        VqMessagePack::collectKey(*key);
    }
}

template <class T>
void VqBaseAttributeFundamental<T>::pack(VqMessagePack& map) const
{
    map.set(kValue, m_value);
    map.set(kVariableValue, m_variableValue);
    // This writes isEmpty(), not m_isEmpty, so a mark set while empty values are disallowed is
    // saved as false.
    map.set(kIsEmpty, isEmpty());
    packAnimations(map, kAnimations, m_animations);
}

template <class T>
void VqBaseAttributeFundamental<T>::unpack(const VqMessagePack& map)
{
    // The values are not clamped here; each key that is absent keeps the current field.
    map.read(kValue, m_value);
    map.read(kVariableValue, m_variableValue);
    map.read(kIsEmpty, m_isEmpty);
    if (auto curves = unpackAnimations(map, kAnimations)) {
        m_animations = std::move(*curves);
    }
}

template <class T>
void VqBaseAttributeFundamental<T>::setFromDictionary(CCObject* object)
{
    auto* dictionary = dynamic_cast<CCDictionary*>(object);
    if (!dictionary) {
        return;
    }
    // A missing or empty text leaves the field unchanged. For example, with bounds 0 to 10, the
    // text "15" stores 10.
    const auto loadNumber = [&](const std::string& key, T& field) {
        const CCString* text = dictionary->stringForKey(key);
        if (text && text->length() > 0) {
            field = clamped(NumberForm<T>::parse(*text));
        }
    };
    loadNumber(kValue, m_value);
    loadNumber(kVariableValue, m_variableValue);
    const CCString* empty = dictionary->stringForKey(kIsEmpty);
    // Unlike the numbers, the empty mark becomes false when the key is missing or empty.
    m_isEmpty = empty && empty->length() > 0 && empty->boolValue();
    // The curves are replaced only when "animations" is an array; otherwise the existing ones
    // stay.
    if (auto* records = dynamic_cast<CCArray*>(dictionary->objectForKey(kAnimations))) {
        m_animations = animationsFromDictionary(records);
    }
}

template <class T>
CCDictionary* VqBaseAttributeFundamental<T>::dictionary() const
{
    CCDictionary* dictionary = VqAttribute::dictionary();
    dictionary->setObject(NumberForm<T>::text(m_value), kValue);
    dictionary->setObject(NumberForm<T>::text(m_variableValue), kVariableValue);
    dictionary->setObject(CCString::createWithFormat("%d", isEmpty() ? 1 : 0), kIsEmpty);
    if (CCArray* records = animationsDictionary(m_animations)) {
        dictionary->setObject(records, kAnimations);
    }
    return dictionary;
}

template <class T>
std::vector<VqAnimationCurve*> VqBaseAttributeFundamental<T>::curvesForState(int state) const
{
    VqAnimationCurve* curve = curveForState(m_animations, state);
    // The result holds one curve, or none when the state has no curve.
    return curve ? std::vector<VqAnimationCurve*>{curve} : std::vector<VqAnimationCurve*>{};
}

template <class T>
void VqBaseAttributeFundamental<T>::setCurves(const std::vector<VqAnimationCurve*>& curves, int state)
{
    if (curves.empty()) {
        throw std::out_of_range("invalid vector<T> subscript");
    }
    // operator[] gives the state's slot, making one when the state had none.
    std::unique_ptr<VqAnimationCurve>& stored = m_animations[state];
    // Resetting a unique_ptr to the pointer it already holds would delete that curve, so an
    // unchanged curve is left alone.
    if (stored.get() != curves[0]) {
        stored.reset(curves[0]);
    }
    // This notifies even when the same curve was passed in again.
    valueChanged(kValueChange);
}

template <class T>
void VqBaseAttributeFundamental<T>::setValue(T value)
{
    // For example, with bounds 0 to 10, setValue(15) stores 10, and a second setValue(15) returns
    // here without notifying.
    const T bounded = clamped(value);
    if (bounded == m_value) {
        return;
    }
    m_value = bounded;
    valueChanged(kValueChange);
}

template <class T>
float VqBaseAttributeFundamental<T>::valueAtFrame(float time, int state) const
{
    const VqAnimationCurve* curve = curveForState(m_animations, state);
    // Only the curve of exactly this state is used, and its result is returned as a float whatever
    // T is.
    return curve ? curve->valueAt(time) : 0.0f;
}

template <class T>
T VqBaseAttributeFundamental<T>::clamped(T value) const
{
    // If the minimum exceeds the maximum, the second test wins: with minimum 5 and maximum 3, the
    // value 1 becomes 5 and then 3.
    if (value < m_minimum) {
        value = m_minimum;
    }
    if (value > m_maximum) {
        value = m_maximum;
    }
    return value;
}

template class VqBaseAttributeFundamental<int>;
template class VqBaseAttributeFundamental<unsigned>;
template class VqBaseAttributeFundamental<float>;
template class VqBaseAttributeFundamental<bool>;

float VqAttributeFloat::randomValue() const
{
    // For example, with value 10, range 2 and r = 0.25, the result is 10 + 2 × (−0.5) = 9; the
    // results span 8 to 12.
    return m_value + m_variableValue * (2.0f * vqRandomUnit() - 1.0f);
}
