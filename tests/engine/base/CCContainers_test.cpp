/*
 * Checks CCArray and CCDictionary on CCString values: the reference each container holds per
 * element, safe indexing at the edges, stable sorting, key order kept across removal, and copies
 * sharing elements. Tests use ownedString for objects whose counts they check, since those start
 * at 1 outside the autorelease pool and are released by the test. Other objects come from create()
 * and go to the pool.
 */
#include "base/CCArray.h"
#include "base/CCAutoreleasePool.h"
#include "base/CCDictionary.h"
#include "base/CCString.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

class ContainerTest : public CleanRunTest {
protected:
    // A string owned only by the caller (not pooled).
    static CCString* ownedString(const char* text) { return new CCString(text); }
};

TEST_F(ContainerTest, ArrayHoldsOneReferencePerElementAndGivesItBack)
{
    CCString* text = ownedString("a");
    CCArray* array = CCArray::create();
    array->addObject(text);
    array->addObject(text);
    // 1 for the caller plus one retain per add, even when the same object is added twice.
    EXPECT_EQ(text->retainCount(), 3u);

    // Removes one occurrence and releases it: the count drops to 2 and one element is left.
    array->removeObject(text);
    EXPECT_EQ(text->retainCount(), 2u);
    EXPECT_EQ(array->count(), 1u);

    array->removeObject(text, false);
    EXPECT_EQ(text->retainCount(), 2u) << "a removal without release hands the reference to the caller";
    // One release for the caller's own reference and one for the reference handed over by the
    // removal.
    text->release();
    text->release();
}

TEST_F(ContainerTest, ArrayReleasesItsElementsWhenItDies)
{
    CCString* text = ownedString("a");
    // Not pooled, so the release below destroys the array, which must release `text` back to 1.
    auto* array = new CCArray();
    array->addObject(text);
    array->release();
    EXPECT_EQ(text->retainCount(), 1u);
    text->release();
}

TEST_F(ContainerTest, ArrayIndexingIsSafeAtTheEdges)
{
    CCArray* array = CCArray::create();
    EXPECT_EQ(array->objectAtIndex(0), nullptr);
    EXPECT_EQ(array->lastObject(), nullptr);
    // UINT_MAX means not found.
    EXPECT_EQ(array->indexOfObject(nullptr), UINT_MAX);
    // Removing past the end, removing from an empty array and adding null must each leave it
    // unchanged.
    array->removeObjectAtIndex(3);
    array->removeLastObject();
    array->addObject(nullptr);
    EXPECT_EQ(array->count(), 0u);

    array->addObject(CCString::create("x"));
    array->insertObject(CCString::create("first"), 0);
    // An index past the end appends.
    array->insertObject(CCString::create("last"), 99);
    EXPECT_STREQ(static_cast<CCString*>(array->objectAtIndex(0))->getCString(), "first");
    EXPECT_STREQ(static_cast<CCString*>(array->lastObject())->getCString(), "last");
}

TEST_F(ContainerTest, ArraySortKeepsTheOrderOfEqualElements)
{
    CCArray* array = CCArray::create();
    for (const char* text : {"b1", "a1", "b2", "a2"}) {
        array->addObject(CCString::create(text));
    }
    // Compares only the first letter, so b1/b2 and a1/a2 tie, and a stable sort keeps them in
    // insertion order.
    array->sortObjects([](CCObject* left, CCObject* right) {
        return static_cast<CCString*>(left)->getString()[0] < static_cast<CCString*>(right)->getString()[0];
    });
    std::string order;
    for (CCObject* object : *array) {
        order += static_cast<CCString*>(object)->getString() + " ";
    }
    EXPECT_EQ(order, "a1 a2 b1 b2 ");
}

TEST_F(ContainerTest, DictionaryReplacesAndReleasesTheOldValue)
{
    CCString* first = ownedString("1");
    CCString* second = ownedString("2");
    CCDictionary* dictionary = CCDictionary::create();
    dictionary->setObject(first, "key");
    dictionary->setObject(second, "key");
    // Replacing a value releases the old one back to the caller's single reference.
    EXPECT_EQ(first->retainCount(), 1u);
    EXPECT_EQ(dictionary->objectForKey("key"), second);
    EXPECT_EQ(dictionary->count(), 1u);

    // Setting null removes the key and releases the value.
    dictionary->setObject(nullptr, "key");
    EXPECT_EQ(dictionary->count(), 0u);
    EXPECT_EQ(second->retainCount(), 1u);
    first->release();
    second->release();
}

TEST_F(ContainerTest, DictionaryMissingKeysGiveNothingOrTheEmptyText)
{
    CCDictionary* dictionary = CCDictionary::create();
    dictionary->setObject(CCArray::create(), "array");
    EXPECT_EQ(dictionary->objectForKey("missing"), nullptr);
    // stringForKey gives null for a value that is not a string; valueForKey gives an empty string
    // for a missing key or a non-string value.
    EXPECT_EQ(dictionary->stringForKey("array"), nullptr);
    ASSERT_NE(dictionary->valueForKey("missing"), nullptr);
    EXPECT_STREQ(dictionary->valueForKey("missing")->getCString(), "");
    EXPECT_STREQ(dictionary->valueForKey("array")->getCString(), "");
}

TEST_F(ContainerTest, DictionaryKeepsInsertionOrderAcrossRemovals)
{
    CCDictionary* dictionary = CCDictionary::create();
    // Inserted c, a, d, b; "a" is removed and added again, so it goes last, while replacing "d"
    // keeps its place, giving "cdba".
    for (const char* key : {"c", "a", "d", "b"}) {
        dictionary->setObject(CCString::create(key), key);
    }
    dictionary->removeObjectForKey("a");
    dictionary->setObject(CCString::create("A"), "a");
    dictionary->setObject(CCString::create("D"), "d");

    std::string keys;
    for (CCObject* key : *dictionary->allKeys()) {
        keys += static_cast<CCString*>(key)->getString();
    }
    EXPECT_EQ(keys, "cdba");
    EXPECT_STREQ(dictionary->valueForKey("d")->getCString(), "D");
    EXPECT_STREQ(dictionary->valueForKey("b")->getCString(), "b") << "the index must follow the removal";
}

TEST_F(ContainerTest, CopiesShareTheElements)
{
    CCString* text = ownedString("shared");
    CCArray* array = CCArray::createWithObject(text);
    CCArray* arrayCopy = CCArray::createWithArray(array);
    CCDictionary* dictionary = CCDictionary::create();
    dictionary->setObject(text, "k");
    CCDictionary* dictionaryCopy = CCDictionary::createWithDictionary(dictionary);
    EXPECT_EQ(arrayCopy->objectAtIndex(0), text);
    EXPECT_EQ(dictionaryCopy->objectForKey("k"), text);
    // 1 for the caller, plus one each for the array, its copy, the dictionary and its copy.
    EXPECT_EQ(text->retainCount(), 5u);
    // Draining the pool destroys the four pooled containers, and each releases `text`.
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(text->retainCount(), 1u);
    text->release();
}

} // namespace
