#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

// Tests that count error lines count their own: ctest runs each test in a process of its own, and
// a run of the whole binary must behave the same.
class FreshLog : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { engine::log::ResetForTests(); }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshLog);
    return RUN_ALL_TESTS();
}
