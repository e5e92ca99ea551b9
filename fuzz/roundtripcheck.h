// The end of a tree fuzz target's round trip check: a tree written and read back that differs
// from the tree it was written from stops the run, after naming the object and field.
#pragma once

#include <cstdio>
#include <string>

[[noreturn]] inline void RoundTripFailed(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "round trip failed: %s\n%s\n", what, detail.c_str());
    std::fflush(stderr);
    __builtin_trap();
}
