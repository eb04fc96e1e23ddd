/*
 * Parses an XML property list with pugixml into engine objects. rootValue finds the single value,
 * under an optional <plist> wrapper. PlistBuilder then walks it recursively, building
 * dictionaries, arrays and strings, and stops at the first bad element, too-deep nesting or
 * allocation chain failure, recording only that first reason. parse hands back an autoreleased
 * root or null with an error text. dictionaryWithContentsOfFile reads a file through CCFileUtils
 * and accepts only a dictionary root.
 */
#include "support/CCPropertyList.h"

#include "base/CCArray.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"
#include "platform/CCEngineLog.h"
#include "platform/CCFileUtils.h"

#include <pugixml.hpp>

#include <cstring>

namespace {

// Builds engine objects from XML nodes. Every builder returns an object the caller
// owns (count 1) or null with `error` set.
class PlistBuilder {
public:
    explicit PlistBuilder(std::string& error) : m_error(error) {}

    CCObject* value(const pugi::xml_node& node, int depth)
    {
        // The root is depth 0 and each container level adds one, so any value nested deeper than
        // kMaxDepth fails. This bounds the recursion.
        if (depth > CCPropertyList::kMaxDepth) {
            return fail("containers nested too deeply");
        }
        const char* name = node.name();
        if (std::strcmp(name, "dict") == 0) {
            return dictionary(node, depth);
        }
        if (std::strcmp(name, "array") == 0) {
            return array(node, depth);
        }
        if (std::strcmp(name, "string") == 0 || std::strcmp(name, "integer") == 0
            || std::strcmp(name, "real") == 0) {
            // Numbers are not converted; the element text is kept as a string.
            return new CCString(node.child_value());
        }
        if (std::strcmp(name, "true") == 0) {
            // Booleans become the strings "1" and "0", so they read like the integer text around
            // them.
            return new CCString("1");
        }
        if (std::strcmp(name, "false") == 0) {
            return new CCString("0");
        }
        return fail("unsupported element <" + std::string(name) + ">");
    }

private:
    CCObject* dictionary(const pugi::xml_node& node, int depth)
    {
        auto* dict = new CCDictionary();
        // Children are read as alternating pairs: a <key> element, then the next element as its
        // value.
        pugi::xml_node child = firstElement(node.first_child());
        while (child) {
            if (std::strcmp(child.name(), "key") != 0) {
                // Releasing the partly built dictionary on each failure path leaves the caller
                // nothing to free.
                dict->release();
                return fail("expected <key> in <dict>, found <" + std::string(child.name()) + ">");
            }
            const std::string key = child.child_value();
            const pugi::xml_node valueNode = firstElement(child.next_sibling());
            if (!valueNode) {
                dict->release();
                return fail("key \"" + key + "\" has no value");
            }
            CCObject* item = value(valueNode, depth + 1);
            if (!item) {
                dict->release();
                return nullptr;
            }
            dict->setObject(item, key);
            // The builder's own count-1 reference is given up once the item has been handed to the
            // container.
            item->release();
            // Continues after the value, so the next element must be another <key>.
            child = firstElement(valueNode.next_sibling());
        }
        return dict;
    }

    CCObject* array(const pugi::xml_node& node, int depth)
    {
        auto* list = new CCArray();
        for (pugi::xml_node child = firstElement(node.first_child()); child;
             child = firstElement(child.next_sibling())) {
            CCObject* item = value(child, depth + 1);
            if (!item) {
                // Drops the partly filled array and passes on the null; the child has already
                // recorded the reason.
                list->release();
                return nullptr;
            }
            list->addObject(item);
            item->release();
        }
        return list;
    }

    // Comments and processing instructions between elements are not values.
    static pugi::xml_node firstElement(pugi::xml_node node)
    {
        while (node && node.type() != pugi::node_element) {
            node = node.next_sibling();
        }
        return node;
    }

    CCObject* fail(const std::string& reason)
    {
        // Keeps the first reason, the innermost failure, since outer levels only pass the null
        // along. parse clears error beforehand so this check works.
        if (m_error.empty()) {
            m_error = reason;
        }
        return nullptr;
    }

    std::string& m_error;
};

pugi::xml_node rootValue(const pugi::xml_document& document)
{
    pugi::xml_node root = document.document_element();
    // Without a <plist> wrapper the document element is itself the value, so a bare <dict> root
    // also parses.
    if (root && std::strcmp(root.name(), "plist") == 0) {
        root = root.first_child();
        while (root && root.type() != pugi::node_element) {
            root = root.next_sibling();
        }
    }
    return root;
}

} // namespace

CCObject* CCPropertyList::parse(const unsigned char* data, size_t size, std::string& error)
{
    // Must be cleared because fail writes only into an empty string.
    error.clear();
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(data, size);
    if (!parsed) {
        error = std::string("not well-formed XML: ") + parsed.description();
        return nullptr;
    }
    const pugi::xml_node root = rootValue(document);
    if (!root) {
        error = "no value in the property list";
        return nullptr;
    }
    CCObject* object = PlistBuilder(error).value(root, 0);
    // The builder's count-1 reference becomes an autoreleased one, so the caller owns nothing.
    return object ? object->autorelease() : nullptr;
}

CCDictionary* CCPropertyList::dictionaryWithContentsOfFile(const std::string& fileName)
{
    const auto bytes = CCFileUtils::sharedFileUtils()->getFileData(fileName);
    if (!bytes) {
        ccEngineLog("cannot read property list %s", fileName.c_str());
        return nullptr;
    }
    std::string error;
    CCObject* root = parse(bytes->data(), bytes->size(), error);
    if (!root) {
        ccEngineLog("cannot read property list %s: %s", fileName.c_str(), error.c_str());
        return nullptr;
    }
    auto* dictionary = dynamic_cast<CCDictionary*>(root);
    // Returns null for any root that is not a dictionary, including an array.
    if (!dictionary) {
        ccEngineLog("cannot read property list %s: the root is not a dictionary", fileName.c_str());
    }
    return dictionary;
}
