// The contact listener in a real Box2D world: both objects are told of begin, end and
// pre-solve, fixture A's object first, each given its partner; a fixture without an
// owner reports to nobody. Also the debug drawer's vertex lists.
#include "objects/base/VqPObject.h"
#include "objects/base/VqPhysicsUserData.h"
#include "screens/GLESDebugDraw.h"
#include "screens/VqPContactListener.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One callback as the recording object saw it: its kind, the object told and the partner it was
// given.
struct Call {
    std::string kind;
    VqPObject* self;
    VqPObject* other;
};

class RecordingObject : public VqPObject {
public:
    // Records into a vector owned by the test, which must outlive the object.
    explicit RecordingObject(std::vector<Call>& calls) : VqPObject(nullptr), m_calls(calls) {}
    void beginContact(VqPObject* other, b2Contact*, bool began) override
    {
        // Every begin in these tests must report began as true.
        EXPECT_TRUE(began);
        m_calls.push_back({"begin", this, other});
    }
    void endContact(VqPObject* other, b2Contact*) override { m_calls.push_back({"end", this, other}); }
    void preSolve(VqPObject* other, b2Contact*, const b2Manifold*) override
    {
        m_calls.push_back({"preSolve", this, other});
    }

private:
    std::vector<Call>& m_calls;
};

class ContactListenerTest : public ::testing::Test {
protected:
    // Members are built in order (calls, listener, world) and destroyed in reverse, so the world
    // whose listener pointer is set here goes first.
    ContactListenerTest() : world(b2Vec2(0.0f, -10.0f)) { world.SetContactListener(&listener); }

    // A 1 m box at (0, y), owned by `owner` (none: no user data).
    b2Body* box(float y, b2BodyType type, VqPObject* owner)
    {
        b2BodyDef definition;
        definition.type = type;
        definition.position.Set(0.0f, y);
        setPhysicsOwner(definition.userData, owner);
        b2Body* body = world.CreateBody(&definition);
        b2PolygonShape shape;
        // Half-extents of 0.5 make the 1 m box.
        shape.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1.0f;
        setPhysicsOwner(fixture.userData, owner);
        body->CreateFixture(&fixture);
        return body;
    }

    // Steps until the contact exists, then destroys the falling box: begin, pre-solve, end.
    void touchThenSeparate(b2Body* falling)
    {
        // At most two seconds of steps; the falling box starts at 1.2, only 0.2 m above the ground
        // box's top.
        for (int step = 0; step < 120 && world.GetContactCount() == 0; ++step) {
            world.Step(1.0f / 60.0f, 6, 6);
        }
        // Thirty more steps while touching, so pre-solve calls are recorded.
        for (int step = 0; step < 30; ++step) {
            world.Step(1.0f / 60.0f, 6, 6);
        }
        // Destroying the body removes its contacts, which yields the end calls.
        world.DestroyBody(falling);
    }

    std::vector<Call> calls;
    VqPContactListener listener;
    b2World world;
};

TEST_F(ContactListenerTest, BothObjectsAreToldFixtureAsFirstEachWithItsPartner)
{
    RecordingObject ground(calls);
    RecordingObject faller(calls);
    box(0.0f, b2_staticBody, &ground);
    touchThenSeparate(box(1.2f, b2_dynamicBody, &faller));

    // Calls of each kind must arrive in back-to-back pairs, and each call names the other object
    // of its pair.
    for (const char* kind : {"begin", "preSolve", "end"}) {
        std::vector<Call> ofKind;
        for (const Call& call : calls) {
            if (call.kind == kind) {
                ofKind.push_back(call);
            }
        }
        ASSERT_GE(ofKind.size(), 2u) << kind;
        ASSERT_EQ(ofKind.size() % 2, 0u) << kind << " calls come in pairs";
        for (std::size_t i = 0; i < ofKind.size(); i += 2) {
            EXPECT_EQ(ofKind[i].other, ofKind[i + 1].self) << kind;
            EXPECT_EQ(ofKind[i + 1].other, ofKind[i].self) << kind;
            EXPECT_NE(ofKind[i].self, ofKind[i].other) << kind;
        }
    }
}

TEST_F(ContactListenerTest, FixtureAsObjectIsToldFirst)
{
    RecordingObject ground(calls);
    RecordingObject faller(calls);
    box(0.0f, b2_staticBody, &ground);
    box(1.2f, b2_dynamicBody, &faller);
    // Steps only until the first call, so the contact list still holds the single contact that
    // produced it.
    for (int step = 0; step < 120 && calls.empty(); ++step) {
        world.Step(1.0f / 60.0f, 6, 6);
    }
    ASSERT_FALSE(calls.empty());
    b2Contact* contact = world.GetContactList();
    ASSERT_NE(contact, nullptr);
    // The first call goes to fixture A's owner, with fixture B's owner as its partner.
    EXPECT_EQ(calls.front().self, physicsOwner(contact->GetFixtureA()));
    EXPECT_EQ(calls.front().other, physicsOwner(contact->GetFixtureB()));
}

TEST_F(ContactListenerTest, AFixtureWithoutOwnerReportsToNobody)
{
    RecordingObject faller(calls);
    box(0.0f, b2_staticBody, nullptr);
    touchThenSeparate(box(1.2f, b2_dynamicBody, &faller));
    // Not even the owned falling box is told, although it touches the ground.
    EXPECT_TRUE(calls.empty());
}

TEST(DebugDrawVertices, MetresBecomePointsAtTwentyPerMetre)
{
    const b2Vec2 vertices[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, -2.0f}};
    // At kPointsPerMetre, 1 m becomes 20 points, 0.5 becomes 10 and −2 becomes −40.
    const auto points = debugdraw::toPoints(vertices, 3, debugdraw::kPointsPerMetre);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_FLOAT_EQ(points[1].x, 20.0f);
    EXPECT_FLOAT_EQ(points[2].x, 10.0f);
    EXPECT_FLOAT_EQ(points[2].y, -40.0f);
}

TEST(DebugDrawVertices, CircleIsSixteenPointsFromTheRightInStepsOf22Point5Degrees)
{
    // A 1 m radius gives 20 points; point i lies at i × 22.5°, starting at angle 0 on the right.
    const auto points = debugdraw::circlePoints(b2Vec2(0.0f, 0.0f), 1.0f, debugdraw::kPointsPerMetre);
    for (int i = 0; i < debugdraw::kCircleSegments; ++i) {
        const double angle = i * 22.5 * 3.14159265358979 / 180.0;
        EXPECT_NEAR(points[i].x, 20.0 * std::cos(angle), 1e-3) << i;
        EXPECT_NEAR(points[i].y, 20.0 * std::sin(angle), 1e-3) << i;
    }
}

TEST(DebugDrawVertices, TransformAxesReachPointFourMetresAlongXThenY)
{
    b2Transform transform;
    transform.Set(b2Vec2(1.0f, 1.0f), 0.0f);
    // The ends come back in metres: 1 + 0.4 = 1.4 m, which is 28 points at 20 per metre.
    const auto ends = debugdraw::transformAxisEnds(transform);
    // (20, 20) to (28, 20) red, then (20, 20) to (20, 28) green, in points.
    EXPECT_FLOAT_EQ(ends[0].x * debugdraw::kPointsPerMetre, 28.0f);
    EXPECT_FLOAT_EQ(ends[0].y * debugdraw::kPointsPerMetre, 20.0f);
    EXPECT_FLOAT_EQ(ends[1].x * debugdraw::kPointsPerMetre, 20.0f);
    EXPECT_FLOAT_EQ(ends[1].y * debugdraw::kPointsPerMetre, 28.0f);
}

TEST(DebugDraw, HeadlessItHasNoColourLocationAndDrawsNothing)
{
    GLESDebugDraw drawer;
    // −1 stands for no colour location; the two draw calls that follow must then return without
    // error.
    EXPECT_EQ(drawer.colourLocation(), -1);
    const b2Vec2 vertices[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    drawer.DrawSolidPolygon(vertices, 3, b2Color(1.0f, 0.0f, 0.0f));
    drawer.DrawTransform(b2Transform());
}

} // namespace
