/*
 * Turns engine objects into ordered JSON recursively and streams a load report by hand: a header
 * object with its closing brace removed, then each model's entry on its own line, then the closing
 * bracket and brace.
 */
#include "JsonReport.h"

#include "model/VqModelController.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <algorithm>

namespace {

using Json = nlohmann::ordered_json;

// Model texts are whatever bytes the package held; the report must stay valid JSON.
std::string dump(const Json& value)
{
    constexpr int kCompact = -1;
    // Indent -1 gives compact output; non-ASCII text is kept rather than escaped, and invalid
    // UTF-8 is replaced instead of throwing.
    return value.dump(kCompact, ' ', false, Json::error_handler_t::replace);
}

} // namespace

Json engineObjectJson(const CCObject* object)
{
    if (const auto* text = dynamic_cast<const CCString*>(object)) {
        return text->getString();
    }
    if (const auto* array = dynamic_cast<const CCArray*>(object)) {
        Json elements = Json::array();
        for (const CCObject* element : *array) {
            elements.push_back(engineObjectJson(element));
        }
        return elements;
    }
    if (const auto* dictionary = dynamic_cast<const CCDictionary*>(object)) {
        Json members = Json::object();
        for (const auto& [key, value] : *dictionary) {
            // Ordered JSON keeps insertion order, so members follow the dictionary's iteration
            // order.
            members[key] = engineObjectJson(value);
        }
        return members;
    }
    return nullptr;
}

void writeLoadReport(std::ostream& out, const VqModelController& controller, bool packageMode)
{
    auto models = controller.allModelsOfKind<VqModel>();
    std::sort(models.begin(), models.end(), [](const auto& a, const auto& b) { return a->id() < b->id(); });
    const Json header = {{"mode", packageMode ? "package" : "directory"},
                         {"percent", controller.loadingProgress()},
                         {"lastError", controller.lastError()}};
    // The header's closing brace is dropped so the models follow it one per line, which
    // keeps a large report readable with line tools.
    std::string head = dump(header);
    // For example {"mode":"package","percent":100,"lastError":""} loses its final brace before the
    // models array is appended; with no models the report ends in "models":[]}.
    head.pop_back();
    out << head << ",\"models\":[";
    bool first = true;
    for (const auto& model : models) {
        const Json entry = {{"dictionary", engineObjectJson(model->dictionary())},
                            {"connections", engineObjectJson(model->connectionsDictionary())}};
        out << (first ? "" : ",") << '\n' << dump(entry);
        first = false;
    }
    out << "]}\n";
}
