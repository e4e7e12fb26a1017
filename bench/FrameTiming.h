#pragma once

// What the whole-frame benchmarks time frames with and how they sum them up.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace bench {

// The thread's own processor time: frames are timed on one core, and a machine shared with
// other work then preempts the benchmark without lengthening its frames.
struct ThreadClock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<ThreadClock, duration>;
    static time_point now() {
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        return time_point(duration(static_cast<long long>(cpu.tv_sec) * 1'000'000'000LL + cpu.tv_nsec));
    }
};

// The value at `fraction` (0 to 1) of the sorted values; `values` must not be empty.
inline double Percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[index];
}

}  // namespace bench
