// A fixture for attribute tests: an owner model whose attribute changes are counted,
// engine dictionaries made from texts, and values carried through message-pack bytes.
#pragma once

#include "ModelTestSupport.h"

#include "model/VqModelObserver.h"

#include "base/CCDictionary.h"
#include "base/CCString.h"

#include <initializer_list>
#include <utility>

namespace model_test {

class AttributeChanges : public VqModelObserver {
public:
    void attributeChanged(VqBaseAttribute*, int) override { ++count; }
    int count = 0;
};

class AttributeTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        owner = make(1);
        owner->addObserver(&changes);
    }
    void TearDown() override
    {
        owner->removeObserver(&changes);
        ModelTest::TearDown();
    }
    static CCDictionary* dictionaryOf(std::initializer_list<std::pair<const char*, const char*>> texts)
    {
        CCDictionary* dictionary = CCDictionary::create();
        for (const auto& [key, text] : texts) {
            dictionary->setObject(CCString::create(text), key);
        }
        return dictionary;
    }
    template <class A>
    static void throughBytes(const A& source, A& target)
    {
        PackedRecord record = roundTrip([&](VqMessagePack& map) { source.pack(map); });
        target.unpack(record.map);
    }

    std::shared_ptr<TestModel> owner;
    AttributeChanges changes;
};

} // namespace model_test
