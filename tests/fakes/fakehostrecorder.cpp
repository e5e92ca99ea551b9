// The behaviour and record of the fake host's components.
#include "fakehostrecorder.h"

// Plays the host's side of each component call: the On methods note the call, then answer with the
// configured failure or value, and the getters hand the notes to the test. One mutex guards the
// notes on both sides, so calls may come from several threads. Fail expects its caller to hold
// that mutex and must not lock it again, as it is not recursive. It drops errorText when the
// behaviour passes no text, so the answer's text is then empty.
FakeHostRecorder::Answer FakeHostRecorder::Fail(const Behaviour& behaviour)
{
    return Answer{behaviour.status, behaviour.withText, behaviour.withText ? behaviour.errorText : std::string()};
}

FakeHostRecorder::Answer FakeHostRecorder::OnWriteLogText(std::string_view bytes)
{
    std::lock_guard<std::mutex> hold(mLock);
    // Tested before recording, so Batches and AllLogText hold accepted batches only.
    if (logWriter.status < 0) return Fail(logWriter);
    mBatches.emplace_back(bytes);
    return Answer{};
}

FakeHostRecorder::Answer FakeHostRecorder::OnWriteSystemLog(SystemLogCall call)
{
    std::lock_guard<std::mutex> hold(mLock);
    // Recorded before the failure test, unlike a log batch, so a test also sees the messages that
    // were refused.
    mSystemLogCalls.push_back(std::move(call));
    if (systemLog.status < 0) return Fail(systemLog);
    return Answer{};
}

FakeHostRecorder::Answer FakeHostRecorder::OnDefaultLogSourceName()
{
    std::lock_guard<std::mutex> hold(mLock);
    ++mSettingsCalls;
    if (settings.status < 0) return Fail(settings);
    // The flag concerns failure texts only, so it stays false although the answer carries a value.
    return Answer{0, false, logSourceName};
}

FakeHostRecorder::Answer FakeHostRecorder::OnBaseDirectory()
{
    std::lock_guard<std::mutex> hold(mLock);
    ++mBaseDirectoryCalls;
    if (baseDirectory.status < 0) return Fail(baseDirectory);
    return Answer{0, false, baseDirectoryValue};
}

FakeHostRecorder::Answer FakeHostRecorder::OnStylesheetDirectory(int32_t selector)
{
    std::lock_guard<std::mutex> hold(mLock);
    ++mStylesheetDirectoryCalls;
    // Noted under the same lock as the count and before the failure test, so there is one selector
    // per counted call, in order of arrival.
    mSelectors.push_back(selector);
    if (stylesheetDirectory.status < 0) return Fail(stylesheetDirectory);
    return Answer{0, false, stylesheetDirectoryValue};
}

FakeHostRecorder::Answer FakeHostRecorder::OnUtcToLocal(double utc, double& local)
{
    std::lock_guard<std::mutex> hold(mLock);
    ++mTimeZoneCalls;
    // On failure the caller's local time is not written. Otherwise, with an offset of 3600, a UTC
    // of 1000 gives 4600.
    if (timeZone.status < 0) return Fail(timeZone);
    local = utc + timeZoneOffsetSeconds;
    return Answer{};
}

std::vector<std::string> FakeHostRecorder::Batches() const
{
    std::lock_guard<std::mutex> hold(mLock);
    // The copy is made before the lock is released, so the caller can read it while other threads
    // add batches.
    return mBatches;
}

std::string FakeHostRecorder::AllLogText() const
{
    std::lock_guard<std::mutex> hold(mLock);
    std::string all;
    // Joins in order of arrival without a separator: batches "ab" and "c" give "abc", so a test of
    // batch limits needs Batches().
    for (const std::string& batch : mBatches) all += batch;
    return all;
}

std::vector<FakeHostRecorder::SystemLogCall> FakeHostRecorder::SystemLogCalls() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mSystemLogCalls;
}

int FakeHostRecorder::SettingsCalls() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mSettingsCalls;
}

int FakeHostRecorder::BaseDirectoryCalls() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mBaseDirectoryCalls;
}

int FakeHostRecorder::StylesheetDirectoryCalls() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mStylesheetDirectoryCalls;
}

std::vector<int32_t> FakeHostRecorder::StylesheetSelectors() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mSelectors;
}

int FakeHostRecorder::TimeZoneCalls() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mTimeZoneCalls;
}
