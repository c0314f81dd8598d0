#pragma once
// Small helpers shared by the benchmarks of the serial runs.

#include <algorithm>
#include <vector>

inline double medianOfMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Bytes on the line for one page, both directions, 10 bits a byte at 19200 baud.
inline double lineMsPerPage(int hostBytes, int deviceBytes)
{
    return (hostBytes + deviceBytes) * 10.0 * 1000.0 / 19200.0;
}
