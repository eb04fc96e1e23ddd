/*
 * Tests the attribute tables that model classes declare. A table's create call builds each
 * attribute on a new model, with its default clamped into its own range. Its bind call, used by
 * copy constructors, points the member fields at the copy's attributes, matched by name and class.
 * TableBase adds four attributes after the inherited "Name"; TableDerived places its own at an
 * index or next to a named attribute, renames the base's "Action" and sets flags. The tests then
 * pack a renamed attribute, clone both classes and build a table whose anchor name does not exist.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/VqModelAttributeTable.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeString.h"
#include "model/VqModelClass.h"

#include <gtest/gtest.h>

using namespace catalogue_test;

namespace {

// A base with defaults that its own bounds clamp.
class TableBase : public VqModelClass<TableBase, VqModel> {
    // Ahead of the constructors, which need its deduced type.
    static const auto& attributeTable()
    {
        // Speed's default of 20 lies above its range 0..10, so 10 is stored. Point's default
        // (5,-5) is clamped per axis into (0,0)..(1,1) and becomes (1,0). Action has no default
        // and reads as "".
        static const VqAttributeTable table{
            vqAttribute(&TableBase::m_speed, "Speed", 20.0f).range(0.0f, 10.0f),
            vqAttribute(&TableBase::m_action, "Action"),
            vqAttribute(&TableBase::m_count, "Count", 3),
            vqAttribute(&TableBase::m_point, "Point", CCPoint(5, -5)).range(CCPoint(0, 0), CCPoint(1, 1)),
        };
        return table;
    }

public:
    static constexpr const char kClassName[] = "TableBase";
    // create builds the attributes and fills the member pointers. The copy constructor calls bind
    // instead, which finds the copy's attributes by name and class.
    explicit TableBase(const std::string& name = "Base") : VqModelClass(name) { attributeTable().create(*this); }
    TableBase(const TableBase& source) : VqModelClass(source) { attributeTable().bind(*this); }

    // The getters read through attributeValue. The lost-attribute test shows it gives the plain
    // value (0, 0.0f, "") when the member pointer is null.
    float speed() const { return attributeValue(m_speed); }
    const std::string& action() const { return attributeValue(m_action); }
    int count() const { return attributeValue(m_count); }
    CCPoint point() const { return attributeValue(m_point); }
    const VqAttributeString* actionAttribute() const { return m_action; }
    const VqAttributeFloat* speedAttribute() const { return m_speed; }

protected:
    // Null until create or bind sets them. After bind a pointer stays null if the source has no
    // attribute of that name and class.
    VqAttributeFloat* m_speed = nullptr;
    VqAttributeString* m_action = nullptr;
    VqAttributeInt* m_count = nullptr;
    VqAttributePoint* m_point = nullptr;
};

// Inserts around the inherited list and renames an inherited attribute.
class TableDerived : public VqModelClass<TableDerived, TableBase> {
    // Ahead of the constructors, which need its deduced type.
    static const auto& attributeTable()
    {
        // Starting from the inherited order Name, Speed, Action, Count, Point: First goes to index
        // 0, Image Selected goes before Count, Action takes the name Powerup Selection, After
        // Action follows it, and Last (flags 1) goes to the end. The result is First, Name, Speed,
        // Powerup Selection, After Action, Image Selected, Count, Point, Last.
        static const VqAttributeTable table{
            vqAttribute(&TableDerived::m_first, "First", "first").at(0),
            vqAttribute(&TableDerived::m_imageSelected, "Image Selected", true).before("Count"),
            vqRenamed(&TableDerived::m_action, "Powerup Selection"),
            vqAttribute(&TableDerived::m_afterAction, "After Action").after("Powerup Selection"),
            vqAttribute(&TableDerived::m_last, "Last").withFlags(1),
        };
        return table;
    }

public:
    static constexpr const char kClassName[] = "TableDerived";
    explicit TableDerived(const std::string& name = "Derived") : VqModelClass(name) { attributeTable().create(*this); }
    TableDerived(const TableDerived& source) : VqModelClass(source) { attributeTable().bind(*this); }

    const std::string& first() const { return attributeValue(m_first); }
    bool imageSelected() const { return attributeValue(m_imageSelected); }
    const VqAttributeFloat* lastAttribute() const { return m_last; }


    // Filled by the same create and bind calls as the base's fields.
    VqAttributeString* m_first = nullptr;
    VqAttributeBool* m_imageSelected = nullptr;
    VqAttributeInt* m_afterAction = nullptr;
    VqAttributeFloat* m_last = nullptr;
};

using AttributeTableTest = CatalogueTest;

TEST_F(AttributeTableTest, CreatesInDeclaredPlacesAndStoresClampedDefaults)
{
    auto base = VqModelController::createModel<TableBase>();
    EXPECT_EQ(attributeNames(*base), (std::vector<std::string>{"Name", "Speed", "Action", "Count", "Point"}));
    EXPECT_EQ(base->speed(), 10.0f) << "a default is clamped into the attribute's own range";
    EXPECT_EQ(base->count(), 3);
    EXPECT_EQ(base->point().x, 1.0f);
    EXPECT_EQ(base->point().y, 0.0f);

    auto derived = VqModelController::createModel<TableDerived>();
    EXPECT_EQ(attributeNames(*derived),
              (std::vector<std::string>{"First", "Name", "Speed", "Powerup Selection", "After Action", "Image Selected",
                                        "Count", "Point", "Last"}));
    EXPECT_EQ(derived->name(), "Derived");
    EXPECT_EQ(derived->first(), "first");
    EXPECT_TRUE(derived->imageSelected());
    EXPECT_EQ(derived->lastAttribute()->flags(), 1u);
    EXPECT_EQ(derived->actionAttribute()->name(), "Powerup Selection") << "the base's member follows the rename";
}

TEST_F(AttributeTableTest, ARenamedAttributeIsPackedUnderItsNewName)
{
    auto derived = VqModelController::createModel<TableDerived>();
    const_cast<VqAttributeString*>(derived->actionAttribute())->setValue("42", true);
    // A key is installed for the old name as well, so the failed read of "Action" below cannot
    // come from an unknown key.
    installKeysFor({derived.get()}, {"Action"});

    const PackedRecord record = packed(*derived);
    VqMessagePack value;
    // The packed record holds the value only under the new name, in a nested map whose "value"
    // entry is the text.
    EXPECT_FALSE(record.map.read(VqKeyName("Action"), value));
    ASSERT_TRUE(record.map.read(VqKeyName("Powerup Selection"), value));
    std::string text;
    ASSERT_TRUE(value.read(VqKeyName("value"), text));
    EXPECT_EQ(text, "42");
}

TEST_F(AttributeTableTest, ACopyBindsItsOwnAttributesByNameIncludingRenamedOnes)
{
    auto source = VqModelController::createModel<TableDerived>();
    const_cast<VqAttributeString*>(source->actionAttribute())->setValue("7", true);
    auto copy = VqModelController::cloneModel(*source);

    EXPECT_EQ(copy->action(), "7");
    EXPECT_EQ(copy->first(), "first");
    // The copy keeps the clamped 10 from the source's Speed.
    EXPECT_EQ(copy->speed(), 10.0f);
    ASSERT_NE(copy->actionAttribute(), nullptr);
    EXPECT_EQ(copy->actionAttribute()->model(), copy.get()) << "bound into the copy, not the source";
    EXPECT_EQ(copy->lastAttribute()->model(), copy.get());
}

TEST_F(AttributeTableTest, ACopyLeavesMembersNullForLostOrRetypedAttributes)
{
    auto source = VqModelController::createModel<TableBase>();
    VqBaseAttribute* speed = source->attribute("Speed");
    source->removeAttribute(speed);
    delete speed;
    // Same name, another class: a derived attribute class does not match either.
    VqBaseAttribute* count = source->attribute("Count");
    source->removeAttribute(count);
    delete count;
    // A key attribute now holds the name "Count" in place of the integer one. bind finds the name
    // but a different class, so m_count stays null.
    new VqAttributeKey(VqKeyName("Count"), source.get());

    auto copy = VqModelController::cloneModel(*source);
    // Speed was removed outright, so bind finds nothing under that name.
    EXPECT_EQ(copy->speedAttribute(), nullptr);
    EXPECT_EQ(copy->speed(), 0.0f) << "getters of a lost attribute give the plain value";
    EXPECT_EQ(copy->count(), 0);
    EXPECT_EQ(copy->action(), "");
}

} // namespace

namespace {

// Places an attribute after one that no base declares: a mistake in the class's table.
class TableWithLostAnchor : public VqModelClass<TableWithLostAnchor, TableBase> {
    static const auto& attributeTable()
    {
        // after() names an attribute that TableBase's list does not contain, so the anchor lookup
        // fails when create runs.
        static const VqAttributeTable table{
            vqAttribute(&TableWithLostAnchor::m_extra, "Extra").after("No Such Attribute"),
        };
        return table;
    }

public:
    static constexpr const char kClassName[] = "TableWithLostAnchor";
    TableWithLostAnchor() : VqModelClass("Lost") { attributeTable().create(*this); }

    VqAttributeInt* m_extra = nullptr;
};

TEST_F(AttributeTableTest, CheckedBuildsStopATableWhoseAnchorIsMissing)
{
#if VQ_ASSERTS
    // With VQ_ASSERTS on, constructing the class must end the process with this assertion text;
    // otherwise the test is skipped.
    EXPECT_DEATH(TableWithLostAnchor(), "assertion failed: .*the anchor attribute of an inserted attribute must exist");
#else
    GTEST_SKIP() << "asserts are off in this build";
#endif
}

} // namespace
