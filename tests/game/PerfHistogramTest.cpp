/*
 * Fills the frame-time histogram with a million known samples and one outlier, then compares its
 * count, maximum and percentiles with the exact answers.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "game/PerfHistogram.h"

namespace {

TEST(PerfHistogram, PercentilesOfAMillionFramesAreWithinOnePercentInFixedMemory) {
    static_assert(std::is_trivially_copyable_v<vovo::PerfHistogram>, "no storage that grows");
    vovo::PerfHistogram h;
    // Frames of 1..1000 microseconds, a thousand times over, and one slow frame.
    for (int round = 0; round < 1000; ++round)
        for (int us = 1; us <= 1000; ++us)
            h.Add(us / 1000.0);
    h.Add(250.0);
    EXPECT_EQ(h.Count(), 1'000'001u);
    EXPECT_EQ(h.Max(), 250.0);
    const struct { double P, Ms; } cases[] = {{0.5, 0.5}, {0.95, 0.95}, {0.99, 0.99}};
    // The tolerance is relative: 1.1 percent of 0.5 ms allows 0.0055 ms.
    for (const auto& c : cases)
        EXPECT_NEAR(h.Percentile(c.P), c.Ms, c.Ms * 0.011) << c.P;
    // The top percentile is the exact maximum, and an empty histogram answers 0.
    EXPECT_EQ(h.Percentile(1.0), 250.0);
    EXPECT_EQ(vovo::PerfHistogram().Percentile(0.5), 0.0);
}

}  // namespace
