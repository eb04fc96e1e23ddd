// Kills a process that rewrites the whole store in a loop at random moments: after
// every kill the store must load with one complete generation of values, the one
// last flushed or the one being flushed, never a mix and never nothing.
#include "storage/CCUserDefault.h"

#include "CleanRun.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>

namespace {

constexpr int kKeys = 24;
constexpr int kKills = 60;
constexpr auto kTotalTimeLimit = std::chrono::seconds(120);
constexpr int kReportTimeoutMs = 10000;

std::string key(const char* kind, int index)
{
    return std::string(kind) + "_" + std::to_string(index);
}

// Long texts make each flush take long enough for kills to land inside it.
std::string textOf(int generation, int index)
{
    return "generation " + std::to_string(generation) + " key " + std::to_string(index) + " "
        + std::string(200, static_cast<char>('a' + index % 26));
}

void writeGeneration(CCUserDefault* store, int generation)
{
    for (int i = 0; i < kKeys; ++i) {
        store->setIntegerForKey(key("int", i), generation);
        store->setStringForKey(key("text", i), textOf(generation, i));
        store->setDoubleForKey(key("double", i), generation + i / 8.0);
        store->setBoolForKey(key("bool", i), (generation + i) % 2 == 0);
    }
}

// The generation every key holds, or -1 when the keys disagree.
int loadedGeneration()
{
    CCUserDefault::purgeSharedUserDefault();
    const CCUserDefault* store = CCUserDefault::sharedUserDefault();
    const int generation = store->getIntegerForKey(key("int", 0), -1);
    for (int i = 0; i < kKeys; ++i) {
        const bool whole = store->getIntegerForKey(key("int", i), -1) == generation
            && store->getStringForKey(key("text", i)) == textOf(generation, i)
            && store->getDoubleForKey(key("double", i), -1) == generation + i / 8.0
            && store->getBoolForKey(key("bool", i), (generation + i) % 2 != 0) == ((generation + i) % 2 == 0);
        if (!whole) {
            return -1;
        }
    }
    CCUserDefault::purgeSharedUserDefault();
    return generation;
}

// Child: continues from the stored generation, reporting each completed flush.
[[noreturn]] void rewriteForever(int reportFd, pid_t parent)
{
    CCUserDefault* store = CCUserDefault::sharedUserDefault();
    int generation = store->getIntegerForKey(key("int", 0), 0);
    for (;;) {
        writeGeneration(store, ++generation);
        // The wait makes each report mean "on disk"; kills land in the writer thread.
        const bool handedOver = store->flush();
        if (!store->waitForPendingWrite() || !handedOver) {
            ::_exit(2);
        }
        if (::write(reportFd, &generation, sizeof generation) != sizeof generation || ::getppid() != parent) {
            ::_exit(0);
        }
    }
}

// The last generation the child reported, waiting up to the timeout for the first.
int lastReport(int fd, int timeoutMs)
{
    int last = -1;
    pollfd ready{fd, POLLIN, 0};
    while (::poll(&ready, 1, last < 0 ? timeoutMs : 0) > 0 && (ready.revents & POLLIN)) {
        int generation = 0;
        if (::read(fd, &generation, sizeof generation) != sizeof generation) {
            break;
        }
        last = generation;
    }
    return last;
}

using UserDefaultCrash = CleanRunTest;

TEST_F(UserDefaultCrash, KilledFlushesLeaveOldOrNewValuesWhole)
{
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> killDelayUs(0, 4000);
    const auto deadline = std::chrono::steady_clock::now() + kTotalTimeLimit;

    int stored = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "after " << kill << " kills";
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t parent = ::getpid();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            rewriteForever(pipeFds[1], parent);
        }
        ::close(pipeFds[1]);

        const int firstReport = lastReport(pipeFds[0], kReportTimeoutMs);
        ::usleep(static_cast<useconds_t>(killDelayUs(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const int laterReport = lastReport(pipeFds[0], 0);
        ::close(pipeFds[0]);
        ASSERT_GT(firstReport, stored) << "the child flushed nothing before kill " << kill;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself before kill " << kill;

        const int reported = std::max(firstReport, laterReport);
        const int loaded = loadedGeneration();
        ASSERT_TRUE(loaded == reported || loaded == reported + 1)
            << "kill " << kill << ": loaded generation " << loaded << ", last reported " << reported;
        stored = loaded;
    }
}

} // namespace
