// The host stand-in's component table and its calls into the module.
#include "hoststandin.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

namespace {

std::atomic<HostStandIn*> gCurrent{nullptr};

std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

int32_t Assign(ZMT_HostText* text, const std::string& value)
{
    if (text && text->assign) text->assign(text->target, value.data(), static_cast<uint32_t>(value.size()));
    return 0;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const SystemLogLine& line)
{
    return out << "{" << line.severity << ", " << line.machine << ", " << line.code << ", \"" << line.text << "\", "
               << line.source << ", " << line.detail << "}";
}

StandInBytes ProcessOutcome::Written() const
{
    if (result != 1 || replyLength < 0 || static_cast<size_t>(replyLength) > reply.size()) return {};
    return StandInBytes(reply.begin(), reply.begin() + replyLength);
}

HostStandIn::HostStandIn() : mExports(&LoadModule())
{
    HostStandIn* expected = nullptr;
    if (!gCurrent.compare_exchange_strong(expected, this))
        throw std::logic_error("HostStandIn: only one stand-in may exist at a time");
    mTable.size = sizeof mTable;
    mTable.write_log_text = &WriteLogText;
    mTable.write_system_log = &WriteSystemLog;
    mTable.default_log_source_name = &DefaultLogSourceName;
    mTable.base_directory = &BaseDirectory;
    mTable.stylesheet_directory = &StylesheetDirectory;
    if (mExports->registerHostComponents(&mTable, this) != 0) {
        gCurrent = nullptr;
        throw std::runtime_error("HostStandIn: the module refused the host components");
    }
}

HostStandIn::~HostStandIn()
{
    mExports->registerHostComponents(nullptr, nullptr);
    gCurrent = nullptr;
}

bool HostStandIn::Init() const { return mExports->init(); }

bool HostStandIn::Terminate() const { return mExports->terminate(); }

ProcessOutcome HostStandIn::Process(int32_t context, const StandInBytes& request, int32_t replyCapacity) const
{
    ProcessOutcome outcome;
    outcome.reply.assign(static_cast<size_t>(std::max<int32_t>(replyCapacity, 0)), kReplyFill);
    outcome.replyLength = replyCapacity;
    outcome.result = ProcessRaw(context, reinterpret_cast<const char*>(request.data()),
                                static_cast<int32_t>(request.size()),
                                outcome.reply.empty() ? nullptr : reinterpret_cast<char*>(outcome.reply.data()),
                                &outcome.replyLength);
    return outcome;
}

uint8_t HostStandIn::ProcessRaw(int32_t context, const char* request, int32_t requestLength, char* reply,
                                int32_t* replyLength, bool withCallback) const
{
    return mExports->process(context, request, requestLength, reply, replyLength,
                             withCallback ? &DeviceCallback : nullptr);
}

std::vector<SystemLogLine> HostStandIn::SystemLogLines() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mSystemLog;
}

std::string HostStandIn::LogText() const
{
    std::lock_guard<std::mutex> hold(mLock);
    return mLogText;
}

void HostStandIn::ClearRecords()
{
    mDevices.Clear();
    std::lock_guard<std::mutex> hold(mLock);
    mSystemLog.clear();
    mLogText.clear();
}

int32_t HostStandIn::WriteLogText(void* self, const char* bytes, uint32_t length, ZMT_HostText*)
{
    auto* host = static_cast<HostStandIn*>(self);
    std::lock_guard<std::mutex> hold(host->mLock);
    if (bytes) host->mLogText.append(bytes, length);
    return 0;
}

int32_t HostStandIn::WriteSystemLog(void* self, int32_t severity, const char* machine, int32_t code,
                                    const char* text, const char* source, const char* detail, ZMT_HostText*)
{
    auto* host = static_cast<HostStandIn*>(self);
    std::lock_guard<std::mutex> hold(host->mLock);
    host->mSystemLog.push_back({severity, Text(machine), code, Text(text), Text(source), Text(detail)});
    return 0;
}

int32_t HostStandIn::DefaultLogSourceName(void*, ZMT_HostText* name, ZMT_HostText*)
{
    return Assign(name, kLogSourceName);
}

int32_t HostStandIn::BaseDirectory(void*, ZMT_HostText* directory, ZMT_HostText*)
{
    return Assign(directory, ConfigurationFolder());
}

int32_t HostStandIn::StylesheetDirectory(void*, int32_t, ZMT_HostText* directory, ZMT_HostText*)
{
    return Assign(directory, ConfigurationFolder());
}
