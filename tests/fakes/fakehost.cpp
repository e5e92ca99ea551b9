// The fake host's table and callbacks.
#include "fakehost.h"

void AssignHostText(ZMT_HostText* text, const std::string& value)
{
    if (text && text->assign) text->assign(text->target, value.data(), static_cast<uint32_t>(value.size()));
}

FakeHost::FakeHost() { Register(); }

FakeHost::~FakeHost() { ZMT_RegisterHostComponents(nullptr, nullptr); }

int32_t FakeHost::Register()
{
    mTable = ZMT_HostComponentTable{};
    mTable.size = sizeof mTable;
    if (logWriter.present) mTable.write_log_text = &WriteLogText;
    if (systemLog.present) mTable.write_system_log = &WriteSystemLog;
    if (settings.present) mTable.default_log_source_name = &DefaultLogSourceName;
    if (baseDirectory.present) mTable.base_directory = &BaseDirectory;
    if (stylesheetDirectory.present) mTable.stylesheet_directory = &StylesheetDirectory;
    if (timeZone.present) mTable.utc_to_local = &UtcToLocal;
    return ZMT_RegisterHostComponents(&mTable, this);
}

int32_t FakeHost::Fail(const Behaviour& behaviour, ZMT_HostText* error)
{
    if (behaviour.withText) AssignHostText(error, behaviour.errorText);
    return behaviour.status;
}

int32_t FakeHost::WriteLogText(void* context, const char* bytes, uint32_t length, ZMT_HostText* error)
{
    FakeHost* host = Self(context);
    std::lock_guard<std::mutex> hold(host->mLock);
    if (host->logWriter.status < 0) return Fail(host->logWriter, error);
    host->mBatches.emplace_back(bytes, length);
    return 0;
}

int32_t FakeHost::WriteSystemLog(void* context, int32_t severity, const char* machine, int32_t code,
                                 const char* text, const char* source, const char* detail, ZMT_HostText* error)
{
    FakeHost* host = Self(context);
    std::lock_guard<std::mutex> hold(host->mLock);
    host->mSystemLogCalls.push_back({severity, machine, code, text, source, detail});
    if (host->systemLog.status < 0) return Fail(host->systemLog, error);
    return 0;
}

int32_t FakeHost::DefaultLogSourceName(void* context, ZMT_HostText* name, ZMT_HostText* error)
{
    FakeHost* host = Self(context);
    std::lock_guard<std::mutex> hold(host->mLock);
    ++host->mSettingsCalls;
    if (host->settings.status < 0) return Fail(host->settings, error);
    AssignHostText(name, host->logSourceName);
    return 0;
}

int32_t FakeHost::BaseDirectory(void* context, ZMT_HostText* directory, ZMT_HostText* error)
{
    FakeHost* host = Self(context);
    std::lock_guard<std::mutex> hold(host->mLock);
    ++host->mBaseDirectoryCalls;
    if (host->baseDirectory.status < 0) return Fail(host->baseDirectory, error);
    AssignHostText(directory, host->baseDirectoryValue);
    return 0;
}

int32_t FakeHost::StylesheetDirectory(void* context, int32_t selector, ZMT_HostText* directory,
                                      ZMT_HostText* error)
{
    FakeHost* host = Self(context);
    std::lock_guard<std::mutex> hold(host->mLock);
    ++host->mStylesheetDirectoryCalls;
    host->mSelectors.push_back(selector);
    if (host->stylesheetDirectory.status < 0) return Fail(host->stylesheetDirectory, error);
    AssignHostText(directory, host->stylesheetDirectoryValue);
    return 0;
}

int32_t FakeHost::UtcToLocal(void* context, double utc, int32_t, double* local, ZMT_HostText* error)
{
    FakeHost* host = Self(context);
    std::lock_guard<std::mutex> hold(host->mLock);
    ++host->mTimeZoneCalls;
    if (host->timeZone.status < 0) return Fail(host->timeZone, error);
    *local = utc + host->timeZoneOffsetSeconds;
    return 0;
}

std::vector<std::string> FakeHost::Batches() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mBatches;
}

std::string FakeHost::AllLogText() const
{
    std::lock_guard<std::mutex> hold(mLock);
    std::string all;
    for (const std::string& batch : mBatches) all += batch;
    return all;
}

std::vector<FakeHost::SystemLogCall> FakeHost::SystemLogCalls() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mSystemLogCalls;
}

int FakeHost::SettingsCalls() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mSettingsCalls;
}

int FakeHost::BaseDirectoryCalls() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mBaseDirectoryCalls;
}

int FakeHost::StylesheetDirectoryCalls() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mStylesheetDirectoryCalls;
}

std::vector<int32_t> FakeHost::StylesheetSelectors() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mSelectors;
}

int FakeHost::TimeZoneCalls() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mTimeZoneCalls;
}
