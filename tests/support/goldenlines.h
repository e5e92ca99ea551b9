// Comparison of lines of text with a golden file in tests/fixtures, one line each, so that a
// failure names the first line that differs rather than only saying that something did.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

// The lines of the fixture file, each without its line feed; empty when it cannot be read.
inline std::vector<std::string> ReadFixtureLines(const std::string& name)
{
    std::vector<std::string> lines;
    std::ifstream in(std::string(ZMT_FIXTURES) + "/" + name, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Success when `lines` are the fixture's lines; otherwise the number and both texts of the first
// line that differs, and both line counts.
inline ::testing::AssertionResult MatchesGoldenLines(const std::vector<std::string>& lines,
                                                     const std::string& name)
{
    const std::vector<std::string> golden = ReadFixtureLines(name);
    if (golden.empty()) return ::testing::AssertionFailure() << "fixture " << name << " is missing or empty";
    for (size_t i = 0; i < lines.size() || i < golden.size(); ++i) {
        const bool haveLine = i < lines.size(), haveGolden = i < golden.size();
        if (haveLine && haveGolden && lines[i] == golden[i]) continue;
        return ::testing::AssertionFailure()
               << name << " line " << i + 1 << ": expected "
               << (haveGolden ? '"' + golden[i] + '"' : "no line") << ", got "
               << (haveLine ? '"' + lines[i] + '"' : "no line") << " (" << golden.size()
               << " lines expected, " << lines.size() << " given)";
    }
    return ::testing::AssertionSuccess();
}
