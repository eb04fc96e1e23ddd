// The JSON document that vq-inspect prints: the load's mode, last percentage and last
// error text, and every registered model sorted by id in its dictionary and connections
// forms (engine strings as JSON strings, arrays as arrays, dictionaries as objects, in
// their own key order), one model per line. Any byte sequence becomes valid JSON: bytes
// that are not UTF-8 are replaced with U+FFFD.
#pragma once

#include <nlohmann/json.hpp>

#include <ostream>

class CCObject;
class VqModelController;

// Null (and any object that is not a string, array or dictionary) becomes null.
nlohmann::ordered_json engineObjectJson(const CCObject* object);
void writeLoadReport(std::ostream& out, const VqModelController& controller, bool packageMode);
