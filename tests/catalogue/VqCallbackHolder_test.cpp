/*
 * Checks that the shared callback holder calls its stored object and member only when both are
 * set, keeps the pair across calls, and stops calling once the member is cleared.
 */
#include "catalogue/VqCallbackHolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Purchase {
    void completed(const char* identifier) { received += identifier; }
    std::string received;
};

TEST(CallbackHolderTest, InvokesTheStoredPairOnlyWhenBothAreSetAndKeepsIt)
{
    VqCallbackHolder& holder = VqCallbackHolder::shared();
    // A null pair must make invoke do nothing.
    holder.set<Purchase>(nullptr, nullptr);
    holder.invoke("nothing stored");

    Purchase purchase;
    holder.set(&purchase, &Purchase::completed);
    holder.invoke("coins.100");
    holder.invoke("+again");
    EXPECT_EQ(purchase.received, "coins.100+again");

    holder.set(&purchase, static_cast<void (Purchase::*)(const char*)>(nullptr));
    holder.invoke("dropped");
    EXPECT_EQ(purchase.received, "coins.100+again");
}

} // namespace
