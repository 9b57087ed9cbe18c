// The parallel loop: every index once, whatever the count and the path taken.
#include "platform/jobs/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace engine {
namespace {

// serialLimit is the count below which the loop stays on the calling thread; 0 rules that path
// out.
struct Case {
  std::size_t count;
  std::size_t serialLimit;
};

class ParallelForTest : public ::testing::TestWithParam<Case> {
 protected:
  // The limit is static and shared by all tests, so a changed value would leak into the next one.
  void TearDown() override { ParallelFor::serialLimit = kDefaultLimit; }
  // Read when the fixture is constructed, before the test body overwrites the limit.
  const std::size_t kDefaultLimit = ParallelFor::serialLimit;
};

TEST_P(ParallelForTest, VisitsEveryIndexExactlyOnceBeforeReturning) {
  ParallelFor::serialLimit = GetParam().serialLimit;
  // Atomic because several threads may write; a doubled index shows as 2 and a skipped one as 0.
  std::vector<std::atomic<int>> visits(GetParam().count);
  ParallelFor::Run(visits.size(), [&](std::size_t i) { visits[i].fetch_add(1); });
  for (std::size_t i = 0; i < visits.size(); ++i) ASSERT_EQ(visits[i].load(), 1) << "index " << i;
}

INSTANTIATE_TEST_SUITE_P(Counts, ParallelForTest,
                         ::testing::Values(Case{0, 0}, Case{1, 0}, Case{31, 0}, Case{33, 0}, Case{100000, 0},
                                           Case{100000, 1000000}, Case{255, 256}));

TEST(ParallelForThreads, BelowTheSerialLimitOnlyTheCallerRuns) {
  const auto caller = std::this_thread::get_id();
  std::atomic<int> elsewhere{0};
  // The largest count still under the limit.
  ParallelFor::Run(ParallelFor::serialLimit - 1, [&](std::size_t) {
    if (std::this_thread::get_id() != caller) elsewhere.fetch_add(1);
  });
  EXPECT_EQ(elsewhere.load(), 0);
}

}  // namespace
}  // namespace engine
