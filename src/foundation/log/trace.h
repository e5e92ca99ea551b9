// Diagnostic::Trace, a named channel of diagnostic lines, and the elapsed-seconds clock.
#pragma once

#include "zmstring.h"

#include <cstdint>
#include <functional>

namespace Diagnostic {

// Where emitted trace lines go; the default writes them to standard error.
using DebugSink = std::function<void(const ZMString& line)>;
void SetDebugSink(DebugSink sink);
void DebugOutput(const ZMString& line);

class Trace {
public:
    explicit Trace(const ZMString& name, const ZMString& separator = ": ")
        : mName(name), mSeparator(separator) {}
    virtual ~Trace() = default;

    // Nothing happens while disabled; owners test `enabled` before building an expensive line.
    void Write(const ZMString& prefix, const ZMString& text);
    virtual void Emit(const ZMString& line);
    // line = prefix + separator + text (just text for an empty prefix), then a line feed.
    virtual void Format(ZMString& line, const ZMString& text, const ZMString& prefix) const;

    const ZMString& Name() const { return mName; }
    bool enabled = false;

private:
    ZMString mName;
    ZMString mSeparator;
};

} // namespace Diagnostic

// Seconds since the first call, from a 64-bit monotonic clock; safe from any thread.
double ElapsedSeconds();

// The clock behind ElapsedSeconds, with an injectable millisecond source for tests.
class ElapsedClock {
public:
    using MillisecondSource = uint64_t (*)();
    explicit ElapsedClock(MillisecondSource source);
    double Read();

private:
    MillisecondSource mSource;
    bool mStarted = false;
    uint64_t mStart = 0;
};

// Milliseconds of CLOCK_MONOTONIC.
uint64_t MonotonicMilliseconds();
