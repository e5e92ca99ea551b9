// The reference of the XML-reading benchmarks: a bare pugixml parse of the same file, timed
// apart in seconds per parse, so a benchmark can report its time as a multiple of it.
#pragma once

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <chrono>
#include <string>

inline double SecondsPerPugixmlParse(const std::string& path)
{
    constexpr int kRounds = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(path.c_str()));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRounds;
}
