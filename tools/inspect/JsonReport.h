// The JSON document that vq-inspect prints: the load's mode, last percentage and last
// error text, and every registered model sorted by id in its dictionary and connections
// forms (engine strings as JSON strings, arrays as arrays, dictionaries as objects).
// Any byte sequence becomes valid JSON: text that is not UTF-8 is shown with U+FFFD.
#pragma once

#include <ostream>
#include <string_view>

class CCObject;
class VqModelController;

void writeJsonString(std::ostream& out, std::string_view text);
// Null (and any object that is not a string, array or dictionary) is written as null.
void writeEngineObject(std::ostream& out, const CCObject* object);
void writeLoadReport(std::ostream& out, const VqModelController& controller, bool packageMode);
