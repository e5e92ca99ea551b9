// Trace lines and the elapsed-seconds clock.
#include "trace.h"

#include <cstdio>
#include <ctime>
#include <mutex>

namespace Diagnostic {

namespace {

std::mutex& SinkLock()
{
    static std::mutex lock;
    return lock;
}

DebugSink& Sink()
{
    static DebugSink sink;
    return sink;
}

} // namespace

void SetDebugSink(DebugSink sink)
{
    std::lock_guard<std::mutex> hold(SinkLock());
    Sink() = std::move(sink);
}

void DebugOutput(const ZMString& line)
{
    std::lock_guard<std::mutex> hold(SinkLock());
    if (Sink()) Sink()(line);
    else std::fwrite(line.data(), 1, line.length(), stderr);
}

void Trace::Write(const ZMString& prefix, const ZMString& text)
{
    if (!enabled) return;
    ZMString line;
    Format(line, text, prefix);
    Emit(line);
}

void Trace::Emit(const ZMString& line) { DebugOutput(line); }

void Trace::Format(ZMString& line, const ZMString& text, const ZMString& prefix) const
{
    line = prefix.isNull() ? text : prefix + mSeparator + text;
    line.Append("\n");
}

} // namespace Diagnostic

uint64_t MonotonicMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

ElapsedClock::ElapsedClock(MillisecondSource source) : mSource(source) {}

double ElapsedClock::Read()
{
    const uint64_t now = mSource();
    if (!mStarted) {
        mStarted = true;
        mStart = now;
        return 0.0;
    }
    return static_cast<double>(now - mStart) / 1000.0;
}

double ElapsedSeconds()
{
    static std::mutex lock;
    static ElapsedClock clock(&MonotonicMilliseconds);
    std::lock_guard<std::mutex> hold(lock);
    return clock.Read();
}
