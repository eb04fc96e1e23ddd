// A short text of an attribute's class and value ("float 1 ±0.25", "point (27,0)",
// "list \"\"", "sprite none excluded"), so one table can state a class's attributes,
// their order, their types and their defaults the way the class documents them.
#pragma once

#include "model/VqAttribute.h"
#include "model/VqAttributeColor.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeGradient.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeSprite.h"
#include "model/VqAttributeString.h"
#include "catalogue/media/VqModelSpriteContainer.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace catalogue_test {

// Formats with %g, so 1.0 prints as "1", 0.25 as "0.25", and very large or very small values
// switch to exponent form. The 32-byte buffer bounds the text.
inline std::string numberText(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// "(a,b,...)"; built by appending (GCC 12 warns falsely on chains of string +).
inline std::string tupleText(std::initializer_list<double> values)
{
    // Each number is followed by a comma, and the last comma is then replaced by the closing
    // bracket. For example, {27, 0} gives "(27,0)".
    std::string text = "(";
    for (double value : values) {
        text += numberText(value);
        text += ',';
    }
    text.back() = ')';
    return text;
}

inline std::string pointText(const CCPoint& point)
{
    return tupleText({point.x, point.y});
}

// Components are printed exactly as stored, with no scaling.
inline std::string colourText(const ccColor4F& colour)
{
    return tupleText({colour.r, colour.g, colour.b, colour.a});
}

// Builds "float <value>", then adds " ±<variation>" only when the variation is nonzero, " in
// [min,max]" only when either bound differs from ±FLT_MAX, " empty" when the attribute is empty
// and " varies" when any flag is set. For example, value 3, variation 0.25 and a set flag give
// "float 3 ±0.25 varies".
inline std::string floatText(const VqAttributeFloat& number)
{
    std::string text = "float ";
    text += numberText(number.value());
    if (number.variableValue() != 0.0f) {
        text += " ±";
        text += numberText(number.variableValue());
    }
    if (number.minimum() != -FLT_MAX || number.maximum() != FLT_MAX) {
        text += " in [";
        text += numberText(number.minimum());
        text += ',';
        text += numberText(number.maximum());
        text += ']';
    }
    text += number.isEmpty() ? " empty" : "";
    text += number.flags() ? " varies" : "";
    return text;
}

inline std::string pointAttributeText(const VqAttributePoint& point)
{
    std::string text = "point ";
    text += pointText(point.value());
    // Empty is reported only when empty values are allowed and both coordinates are empty. A
    // single empty coordinate is not shown.
    if (point.emptyAllowed() && point.isXEmpty() && point.isYEmpty()) {
        text += " empty";
    }
    return text;
}

inline std::string gradientText(const VqAttributeGradient& gradient)
{
    // Stops are copied and sorted by position, so the text does not depend on the order the
    // gradient keeps them. std::sort is not stable, so stops at equal positions have no fixed
    // order.
    std::vector<std::pair<float, ccColor4F>> stops(gradient.stops().begin(), gradient.stops().end());
    std::sort(stops.begin(), stops.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text = "gradient";
    for (const auto& [position, colour] : stops) {
        text += ' ';
        text += numberText(position);
        text += ':';
        text += colourText(colour);
    }
    text += gradient.flag() ? " flagged" : "";
    return text;
}

// Reports only whether a model is referenced, not which one, so defaults can be compared without
// naming assets.
inline std::string referenceText(const char* kind, const VqAttributeModelReference& reference)
{
    std::string text = kind;
    text += reference.referencedModel() ? " model" : " none";
    return text;
}

inline std::string quotedText(const char* kind, const std::string& value)
{
    std::string text = kind;
    text += '"';
    text += value;
    text += '"';
    return text;
}

inline std::string attributeText(const VqBaseAttribute& attribute)
{
    const unsigned hash = attribute.typeHash();
    // The typed null pointer only carries the type to compare against and is never dereferenced.
    // The test is exact hash equality, so a subclass never takes its base class's branch.
    const auto is = [hash](auto* typed) { return hash == typeHashOf<std::remove_pointer_t<decltype(typed)>>(); };
    if (is((VqAttributeFloat*)nullptr)) {
        return floatText(static_cast<const VqAttributeFloat&>(attribute));
    }
    if (is((VqAttributeBool*)nullptr)) {
        return static_cast<const VqAttributeBool&>(attribute).value() ? "bool true" : "bool false";
    }
    if (is((VqAttributePoint*)nullptr)) {
        return pointAttributeText(static_cast<const VqAttributePoint&>(attribute));
    }
    if (is((VqAttributeStringList*)nullptr)) {
        return quotedText("list ", static_cast<const VqAttributeStringList&>(attribute).value());
    }
    if (is((VqAttributeString*)nullptr)) {
        return quotedText("string ", static_cast<const VqAttributeString&>(attribute).value());
    }
    if (is((VqAttributeColor*)nullptr)) {
        std::string text = "color ";
        text += colourText(static_cast<const VqAttributeColor&>(attribute).value());
        return text;
    }
    if (is((VqAttributeGradient*)nullptr)) {
        return gradientText(static_cast<const VqAttributeGradient&>(attribute));
    }
    if (is((VqAttributeSprite*)nullptr)) {
        const auto& sprite = static_cast<const VqAttributeSprite&>(attribute);
        std::string text = referenceText("sprite", sprite);
        text += sprite.excludedFromAtlas() ? " excluded" : "";
        return text;
    }
    if (is((VqAttributeShape*)nullptr)) {
        return referenceText("shape", static_cast<const VqAttributeModelReference&>(attribute));
    }
    if (is((VqAttributeAnimation*)nullptr)) {
        return referenceText("animation", static_cast<const VqAttributeModelReference&>(attribute));
    }
    if (is((VqAttributeSound*)nullptr)) {
        return referenceText("sound", static_cast<const VqAttributeModelReference&>(attribute));
    }
    if (is((VqAttributeObjectAsset*)nullptr)) {
        return referenceText("object", static_cast<const VqAttributeModelReference&>(attribute));
    }
    if (is((VqAttribute*)nullptr)) {
        // connectionMode 0, 1 and 2 map to these words. Any larger mode is clamped to "link
        // follower" instead of indexing past the array.
        static const char* const kModes[] = {"link", "link source", "link follower"};
        return kModes[std::min(attribute.connectionMode(), 2u)];
    }
    // Classes with no branch print their class name, as the particle emitters attribute does in
    // the defaults table.
    return attribute.className();
}

} // namespace catalogue_test
