// The sanitized build stops at the first report of undefined behaviour
// instead of printing it and going on.
#include <gtest/gtest.h>

#include <climits>

#ifdef CORVALE_UBSAN
namespace {
int Add(volatile int a, volatile int b) {
    return a + b;
}

TEST(SanitizerDeathTest, UndefinedBehaviourEndsTheRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Add(INT_MAX, 1), "signed integer overflow");
}
} // namespace
#endif
