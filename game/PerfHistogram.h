// Frame times for --perf: a fixed set of bins, so a run of any length keeps the same memory. Bins
// grow by 1% from 1 microsecond up, so a percentile is within 1% of the true time (max is exact).
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace vovo {

class PerfHistogram {
public:
    static constexpr size_t kBins = 1600;  // 1 us * 1.01^1600 is past 8 hours
    static constexpr double kFirstMs = 0.001;

    void Add(double ms) {
        ++count_;
        max_ = std::max(max_, ms);
        ++bins_[Bin(ms)];
    }

    uint64_t Count() const { return count_; }
    double Max() const { return max_; }

    // The upper edge of the bin holding the p-th fraction of the samples (p in [0, 1]).
    double Percentile(double p) const {
        if (count_ == 0) return 0;
        auto rank = static_cast<uint64_t>(p * static_cast<double>(count_));
        rank = std::min(rank, count_ - 1);
        uint64_t seen = 0;
        for (size_t i = 0; i < kBins; ++i) {
            seen += bins_[i];
            if (seen > rank) return std::min(max_, UpperEdge(i));
        }
        return max_;
    }

private:
    static size_t Bin(double ms) {
        if (!(ms > kFirstMs)) return 0;
        double i = std::ceil(std::log(ms / kFirstMs) / std::log(1.01));
        return i >= static_cast<double>(kBins - 1) ? kBins - 1 : static_cast<size_t>(i);
    }
    static double UpperEdge(size_t bin) { return kFirstMs * std::pow(1.01, static_cast<double>(bin)); }

    std::array<uint64_t, kBins> bins_{};
    uint64_t count_ = 0;
    double max_ = 0;
};

}  // namespace vovo
