// Attributes that may hold no value (a move's velocities, a logic object's modifiers):
// empty values are allowed there, and a part left empty is one the run-time code must
// not touch. New models start with every such part empty, so the has...() tests are
// false until a model file or the editor gives a value. A copy that lost the attribute
// has no value either.
#pragma once

class VqAttributeFloat;
class VqAttributePoint;

// Empty values allowed and both axes (or the number) empty; silent. Nothing for null.
void makeEmptyByDefault(VqAttributePoint* attribute);
void makeEmptyByDefault(VqAttributeFloat* attribute);

bool hasValueX(const VqAttributePoint* attribute);
bool hasValueY(const VqAttributePoint* attribute);
bool hasValue(const VqAttributeFloat* attribute);
