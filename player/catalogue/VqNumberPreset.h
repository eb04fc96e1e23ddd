// presetNumber: stores the random variation and the empty mark of a number attribute,
// which the attribute takes only from a model record (it has setters for its value and
// bounds alone). Model classes use it for defaults such as an emitter's "Speed"
// variation of 20 or a move's empty "Angular Velocity". The value and curves stay.
#pragma once

class VqAttributeFloat;

// Nothing for a null attribute; `empty` counts only where empty values are allowed.
void presetNumber(VqAttributeFloat* attribute, float variation, bool empty);
