// Every test starts with the real pointer at the same place, the screen's
// bottom-right pixel, away from the dialogs and lists the tests open: a
// pointer left by an earlier test over a list that drops down would pick
// the row under it, so a test's result hung on the tests run before it.
#include <gtest/gtest.h>

#include <windows.h>

namespace {
class PointerRest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        ::SetCursorPos(::GetSystemMetrics(SM_CXSCREEN) - 1, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    }
};

// Registered before gtest_main runs the tests.
const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new PointerRest);
    return true;
}();
} // namespace
