#include "JsonReport.h"

#include "model/VqModelController.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <algorithm>
#include <cstdio>

namespace {

bool isContinuation(unsigned char byte)
{
    return (byte & 0xc0) == 0x80;
}

// The length of the well-formed UTF-8 sequence starting at `at` (shortest form, no
// surrogates, at most U+10FFFF), or 0 when there is none.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        secondLow = lead == 0xe0 ? 0xa0 : 0x80;
        secondHigh = lead == 0xed ? 0x9f : 0xbf;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        secondLow = lead == 0xf0 ? 0x90 : 0x80;
        secondHigh = lead == 0xf4 ? 0x8f : 0xbf;
    }
    if (length == 0 || at + length > text.size() || byte(1) < secondLow || byte(1) > secondHigh) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (!isContinuation(byte(i))) {
            return 0;
        }
    }
    return length;
}

void writeEscapedByte(std::ostream& out, unsigned char byte)
{
    switch (byte) {
    case '"':
        out << "\\\"";
        return;
    case '\\':
        out << "\\\\";
        return;
    case '\n':
        out << "\\n";
        return;
    default:
        break;
    }
    if (byte < 0x20) {
        char escaped[8];
        std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
        out << escaped;
    } else {
        out << static_cast<char>(byte);
    }
}

void writeDictionary(std::ostream& out, const CCDictionary& dictionary)
{
    out << '{';
    bool first = true;
    for (const auto& [key, value] : dictionary) {
        out << (first ? "" : ",");
        first = false;
        writeJsonString(out, key);
        out << ':';
        writeEngineObject(out, value);
    }
    out << '}';
}

void writeArray(std::ostream& out, const CCArray& array)
{
    out << '[';
    bool first = true;
    for (const CCObject* element : array) {
        out << (first ? "" : ",");
        first = false;
        writeEngineObject(out, element);
    }
    out << ']';
}

} // namespace

void writeJsonString(std::ostream& out, std::string_view text)
{
    out << '"';
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            writeEscapedByte(out, byte);
            ++at;
        } else if (const std::size_t length = utf8SequenceLength(text, at)) {
            out << text.substr(at, length);
            at += length;
        } else {
            out << "\\ufffd";
            ++at;
        }
    }
    out << '"';
}

void writeEngineObject(std::ostream& out, const CCObject* object)
{
    if (const auto* text = dynamic_cast<const CCString*>(object)) {
        writeJsonString(out, text->getString());
    } else if (const auto* array = dynamic_cast<const CCArray*>(object)) {
        writeArray(out, *array);
    } else if (const auto* dictionary = dynamic_cast<const CCDictionary*>(object)) {
        writeDictionary(out, *dictionary);
    } else {
        out << "null";
    }
}

void writeLoadReport(std::ostream& out, const VqModelController& controller, bool packageMode)
{
    auto models = controller.allModelsOfKind<VqModel>();
    std::sort(models.begin(), models.end(), [](const auto& a, const auto& b) { return a->id() < b->id(); });
    out << "{\"mode\":" << (packageMode ? "\"package\"" : "\"directory\"")
        << ",\"percent\":" << controller.loadingProgress() << ",\"lastError\":";
    writeJsonString(out, controller.lastError());
    out << ",\"models\":[";
    bool first = true;
    for (const auto& model : models) {
        out << (first ? "" : ",") << "\n{\"dictionary\":";
        first = false;
        writeEngineObject(out, model->dictionary());
        out << ",\"connections\":";
        writeEngineObject(out, model->connectionsDictionary());
        out << '}';
    }
    out << "]}\n";
}
