// An output stream that discards everything written to it and stays good.
#pragma once

#include <ostream>
#include <streambuf>

class NullStreambuf : public std::streambuf {
protected:
    int_type overflow(int_type) override { return 0; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int_type underflow() override { return 0; }
    int sync() override { return 0; }
    void imbue(const std::locale&) override {}
};

class NullStream : public std::ostream {
public:
    NullStream() : std::ostream(&mBuffer) {}

private:
    NullStreambuf mBuffer;
};
