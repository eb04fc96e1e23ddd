#include "base/CCAutoreleasePool.h"
#include "base/CCObject.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Counts live instances so tests can see exactly when objects die.
class Tracked : public CCObject {
public:
    static inline int alive = 0;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
};

// Autoreleases itself while being constructed, as some player objects do.
class SelfPooling : public Tracked {
public:
    SelfPooling() { autorelease(); }
};

// Autoreleases a new object from its destructor, i.e. while the pool drains.
class PoolsOnDeath : public Tracked {
public:
    ~PoolsOnDeath() override { (new Tracked())->autorelease(); }
};

// Autoreleases a new object when it is torn down, as a singleton torn down late does.
struct PoolsWhenTornDown {
    ~PoolsWhenTornDown() { (new Tracked())->autorelease(); }
};

// Drops a reference from its own destructor, when none is left.
class ReleasesWhileDying : public CCObject {
public:
    ~ReleasesWhileDying() override { release(); }
};

class ObjectTest : public CleanRunTest {
protected:
    void SetUp() override
    {
        CleanRunTest::SetUp();
        Tracked::alive = 0;
    }
};

TEST_F(ObjectTest, RetainAndReleaseDecideTheLifetime)
{
    auto* object = new Tracked();
    EXPECT_EQ(object->retainCount(), 1u);
    object->retain();
    object->release();
    EXPECT_EQ(Tracked::alive, 1);
    object->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(ObjectTest, AutoreleasedObjectLivesUntilThePoolDrains)
{
    auto* kept = new Tracked();
    kept->autorelease();
    kept->retain();
    (new Tracked())->autorelease();
    EXPECT_EQ(Tracked::alive, 2);

    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(Tracked::alive, 1) << "only the retained object survives the drain";
    EXPECT_EQ(kept->retainCount(), 1u);
    kept->release();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(ObjectTest, AutoreleaseInsideTheConstructorIsLegal)
{
    new SelfPooling();
    EXPECT_EQ(CCPoolManager::sharedPoolManager()->pendingCount(), 1u);
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(ObjectTest, ObjectsPooledDuringADrainWaitForTheNextDrain)
{
    (new PoolsOnDeath())->autorelease();
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(Tracked::alive, 1);
    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST_F(ObjectTest, EachThreadDrainsOnlyItsOwnPool)
{
    (new Tracked())->autorelease();
    std::thread loader([] {
        (new Tracked())->autorelease();
        CCPoolManager::sharedPoolManager()->finalize();
    });
    loader.join();
    EXPECT_EQ(Tracked::alive, 1) << "the other thread's drain must not touch this pool";
    EXPECT_EQ(CCPoolManager::sharedPoolManager()->pendingCount(), 1u);
}

// A thread's pool ends with the thread, drained to the last object; what teardown after
// that autoreleases is kept alive, with no pool left to drain it.
TEST_F(ObjectTest, AThreadsEndDrainsItsPoolAndKeepsWhatIsPooledAfterwards)
{
    std::thread worker([] {
        // Made before the pool, so torn down after it.
        thread_local PoolsWhenTornDown lateTeardown;
        static_cast<void>(lateTeardown);
        (new PoolsOnDeath())->autorelease();
    });
    worker.join();
    EXPECT_EQ(Tracked::alive, 1) << "only the object pooled after the pool ended is left";
}

TEST_F(ObjectTest, ObjectIdsAreUnique)
{
    auto* first = new Tracked();
    auto* second = new Tracked();
    EXPECT_NE(first->uniqueId(), second->uniqueId());
    first->release();
    second->release();
}

TEST_F(ObjectTest, LiveCountFollowsObjectsOfEveryThreadUntilTheyDie)
{
    const std::size_t baseline = CCObject::liveCount();
    auto* kept = new Tracked();
    (new Tracked())->autorelease();
    Tracked* handedOver = nullptr;
    std::thread worker([&handedOver] { handedOver = new Tracked(); });
    worker.join();
    EXPECT_EQ(CCObject::liveCount(), baseline + 3);

    CCPoolManager::sharedPoolManager()->finalize();
    EXPECT_EQ(CCObject::liveCount(), baseline + 2);
    kept->release();
    handedOver->release();
    EXPECT_EQ(CCObject::liveCount(), baseline) << "an object made on another thread dies here";
}

TEST(ObjectDeathTest, ReleasingAnObjectWithNoReferenceLeftAbortsWithWhereAndWhy)
{
#if VQ_ASSERTS
    EXPECT_DEATH((new ReleasesWhileDying())->release(),
                 "CCObject\\.cpp:[0-9]+: engine contract broken: release of an object whose last reference is "
                 "already gone \\(m_referenceCount > 0\\)");
#else
    GTEST_SKIP() << "engine asserts are off in this build";
#endif
}

} // namespace
