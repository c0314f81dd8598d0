#pragma once
// Benchmarks register themselves; `bench` runs them all in one process and prints
// each one's figures next to its target.

#include <functional>
#include <vector>

struct BenchEntry {
    const char* name;
    std::function<void()> run;
};

std::vector<BenchEntry>& benchRegistry();

struct BenchRegistrar {
    BenchRegistrar(const char* name, std::function<void()> run) { benchRegistry().push_back({name, std::move(run)}); }
};
