// XLTEQ::LogBuffer: the instance, the log directory, the recorder dictionary and the
// operations on recorders.
#include "logbuffer.h"

#include "comerror.h"
#include "critsectlock.h"
#include "exceptiontype.h"
#include "logbuffersavethread.h"
#include "logposition.h"
#include "numerictypes.h"
#include "orvaneldirectories.h"
#include "shutdownhooks.h"
#include "teqobj.h"
#include "treereader.h"
#include "voidtype.h"
#include "zmxmsg.h"

#include <filesystem>
#include <new>
#include <system_error>
#include <type_traits>

namespace XLTEQ {

namespace {

// What escapes an operation: a host component's error becomes a ZMXmsg with its text, a ZMXmsg
// passes, anything else becomes the operation's own message: a text, or a callable that makes it
// (built only when such a failure happens, not on every call).
template <class Text, class F>
auto Translated(const Text& unknownText, F&& work) -> decltype(work())
{
    try {
        return work();
    } catch (const ComError& error) {
        throw ZMXmsg(ComErrorText(error));
    } catch (const ZMXmsg&) {
        throw;
    } catch (...) {
        if constexpr (std::is_invocable_v<const Text&>)
            throw ZMXmsg(unknownText());
        else
            throw ZMXmsg(ZMString(unknownText));
    }
}

std::mutex gInstanceLock;
LogBuffer* gInstance = nullptr;

void ShutdownInstance() noexcept
{
    LogBuffer* instance = nullptr;
    {
        std::lock_guard<std::mutex> hold(gInstanceLock);
        instance = gInstance;
    }
    if (instance) instance->Shutdown();
}

} // namespace

// The recorder of an operation, held under its own lock for the scope; the log-buffer lock is
// held only while the recorder is found or created.
class LogBuffer::HeldRecorder {
public:
    explicit HeldRecorder(IRefPtr<BufRecorder> recorder) : mRecorder(std::move(recorder)) {}
    ~HeldRecorder()
    {
        if (mRecorder) mRecorder->Lock().Leave();
    }
    HeldRecorder(const HeldRecorder&) = delete;
    HeldRecorder& operator=(const HeldRecorder&) = delete;
    BufRecorder* operator->() const { return mRecorder.get(); }
    BufRecorder& operator*() const { return *mRecorder; }
    explicit operator bool() const { return static_cast<bool>(mRecorder); }

private:
    IRefPtr<BufRecorder> mRecorder;
};

LogBuffer& LogBuffer::GetInstance()
{
    std::lock_guard<std::mutex> hold(gInstanceLock);
    if (!gInstance) {
        // Lives until the process ends: threads of the host may use it until then.
        gInstance = new LogBuffer(GetLogDirectory());
        RegisterShutdownHook(&ShutdownInstance);
    }
    return *gInstance;
}

ZMString LogBuffer::WithSeparator(const ZMString& directory)
{
    if (directory.length() == 0 || directory.data()[directory.length() - 1] == '/') return directory;
    return directory + "/";
}

ZMString LogBuffer::GetLogDirectory()
{
    static std::mutex lock;
    static ZMString directory;
    ZMString result;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (directory.length() == 0) directory = WithSeparator(OrvanelDirectories::GetBaseDirectory()) + "translators/logs/";
        result = directory;
    }
    std::error_code ignored;
    std::filesystem::create_directories(result.c_str(), ignored);
    return result;
}

LogBuffer::LogBuffer(const ZMString& logDirectory, const LogBufferSettings& settings)
    : mLogDirectory(WithSeparator(logDirectory)), mSettings(settings), mConstruct(&BufRecorder::Construct)
{
    std::error_code ignored;
    std::filesystem::create_directories(mLogDirectory.c_str(), ignored);
    mPosition = std::make_unique<LogPosition>(mLogDirectory);
}

LogBuffer::~LogBuffer()
{
    Shutdown();
    IRefPtr<LogBufferSaveThread> thread;
    {
        CriticalSectionDR::Acquire hold(mSaveThreadLock);
        thread = std::move(mSaveThread);
    }
    // The thread's destructor ends it and waits for it.
    thread = nullptr;
}

void LogBuffer::SetRecorderConstructor(BufRecorder::Constructor construct)
{
    CriticalSectionDR::Acquire hold(mLock);
    mConstruct = construct ? construct : &BufRecorder::Construct;
}

bool LogBuffer::IsLogRegister(const TreeReader& tree, uint32_t handle)
{
    TEQObj* object = nullptr;
    if (!tree.Lookup(handle, object) || !object) return false;
    return object->ClassId() == BufRecorder::kLogRegisterClass ||
           object->ClassId() == BufRecorder::kEventLogRegisterClass;
}

IRefPtr<BufRecorder> LogBuffer::GetOrCreateLocked(const ZMString& name, uint32_t deviceId, uint32_t handle,
                                                  const TreeReader& tree)
{
    const LogKey key = MakeLogKey(deviceId, handle);
    if (const auto found = mRecorders.find(key); found != mRecorders.end()) return found->second;
    const uint32_t saved = mPosition->GetPosition(key);
    IRefPtr<BufRecorder> recorder =
        BufRecorder::Create(tree, name, deviceId, handle, saved, mLogDirectory, mConstruct);
    // A disabled recorder is not kept, so the next call tries again.
    if (!recorder || !recorder->IsEnabled()) return nullptr;
    CriticalSectionDR::Acquire hold(recorder->Lock());
    mRecorders.emplace(key, recorder);
    return recorder;
}

IRefPtr<BufRecorder> LogBuffer::GetOrCreateRecorder(const ZMString& name, uint32_t deviceId, uint32_t handle,
                                                    const TreeReader& tree)
{
    CriticalSectionDR::Acquire hold(mLock);
    return GetOrCreateLocked(name, deviceId, handle, tree);
}

IRefPtr<BufRecorder> LogBuffer::FindRecorder(LogKey key)
{
    CriticalSectionDR::Acquire hold(mLock);
    const auto found = mRecorders.find(key);
    return found == mRecorders.end() ? nullptr : found->second;
}

size_t LogBuffer::RecorderCount()
{
    CriticalSectionDR::Acquire hold(mLock);
    return mRecorders.size();
}

LogBuffer::HeldRecorder LogBuffer::Hold(const ZMString& name, uint32_t deviceId, uint32_t handle, const TreeReader& tree)
{
    IRefPtr<BufRecorder> recorder;
    {
        CriticalSectionDR::Acquire bufferHold(mLock);
        recorder = GetOrCreateLocked(name, deviceId, handle, tree);
        if (recorder) recorder->Lock().Enter();
    }
    return HeldRecorder(std::move(recorder));
}

NUVType* LogBuffer::GetLogs(const ZMString& name, uint32_t deviceId, uint32_t handle, const TreeReader& tree,
                            const NUVType& argument)
{
    return Translated("An unknown error occurred in XLTEQ::LogBuffer::GetLogs", [&]() -> NUVType* {
        HeldRecorder recorder = Hold(name, deviceId, handle, tree);
        if (recorder) return recorder->GetLogs(argument);
        MemoryBlob* blob = argument.OwningBlob();
        return new (blob) ExceptionType(blob, 5, *new (blob) VoidType(blob), ZMString("Not Available"));
    });
}

NUVType* LogBuffer::GetLogPosition(const ZMString& name, uint32_t deviceId, uint32_t handle,
                                   const TreeReader& tree, MemoryBlob* blob)
{
    const auto unknown = [&] {
        return "An unknown error occurred in XLTEQ::LogBuffer::GetLogPosition. " +
               BufRecorder::FormatRecorderName(name, deviceId, handle);
    };
    return Translated(unknown, [&]() -> NUVType* {
        HeldRecorder recorder = Hold(name, deviceId, handle, tree);
        if (recorder) return recorder->GetPositionValue(blob);
        return new (blob) UnsignedType(blob, 0);
    });
}

bool LogBuffer::ContainsAuxValue(const ZMString& name, uint32_t deviceId, uint32_t handle, const TreeReader& tree,
                                 int64_t value)
{
    HeldRecorder recorder = Hold(name, deviceId, handle, tree);
    return recorder && recorder->AuxContains(value, 1);
}

void LogBuffer::SetLastKnownPosition(const ZMString& name, uint32_t deviceId, uint32_t handle,
                                     const TreeReader& tree, int64_t position)
{
    HeldRecorder recorder = Hold(name, deviceId, handle, tree);
    if (!recorder) return;
    recorder->SetLastKnownPosition(position);
    MarkDirty(*recorder);
}

int64_t LogBuffer::GetLastKnownPosition(const ZMString& name, uint32_t deviceId, uint32_t handle,
                                        const TreeReader& tree)
{
    HeldRecorder recorder = Hold(name, deviceId, handle, tree);
    return recorder ? recorder->LastKnownPosition() : 0;
}

bool LogBuffer::Append(const ZMString& name, uint32_t deviceId, uint32_t handle, const TreeReader& tree,
                       const NUVType* value, int64_t auxValue, uint32_t auxChannel, double timeStamp)
{
    return Translated("An unknown error occurred in XLTEQ::LogBuffer::Append", [&] {
        HeldRecorder recorder = Hold(name, deviceId, handle, tree);
        if (!recorder)
            throw ZMXmsg("Unknown log register: " + BufRecorder::FormatRecorderName(name, deviceId, handle));
        const bool stored = recorder->AppendValue(timeStamp, value, auxValue, auxChannel);
        MarkDirty(*recorder);
        return stored;
    });
}

bool LogBuffer::Append(const ZMString& name, uint32_t deviceId, uint32_t handle, const TreeReader& tree,
                       double timeStamp, const BufRecorder::ValueList& values, int64_t auxValue, uint32_t auxChannel)
{
    return Translated("An unknown error occurred in XLTEQ::LogBuffer::Append", [&] {
        HeldRecorder recorder = Hold(name, deviceId, handle, tree);
        if (!recorder)
            throw ZMXmsg("Unknown log register: " + BufRecorder::FormatRecorderName(name, deviceId, handle));
        const bool stored = recorder->AppendValues(timeStamp, values, auxValue, auxChannel);
        MarkDirty(*recorder);
        return stored;
    });
}

void LogBuffer::Clear(const ZMString& name, uint32_t deviceId, uint32_t handle, const TreeReader& tree)
{
    Translated("An unknown error occurred in XLTEQ::LogBuffer::Clear", [&] {
        HeldRecorder recorder = Hold(name, deviceId, handle, tree);
        if (!recorder) return;
        recorder->Clear();
        MarkDirty(*recorder);
    });
}

void LogBuffer::CleanupRecorder(uint32_t deviceId, uint32_t handle)
{
    Translated("An unknown error occurred in XLTEQ::LogBuffer::CleanupRecorder", [&] {
        CriticalSectionDR::Acquire bufferHold(mLock);
        const LogKey key = MakeLogKey(deviceId, handle);
        const auto found = mRecorders.find(key);
        if (found == mRecorders.end()) return;
        IRefPtr<BufRecorder> recorder = found->second;
        {
            // Waits for a current user of the recorder; the save runs under its lock as every
            // other save does.
            CriticalSectionDR::Acquire recorderHold(recorder->Lock());
            recorder->Save();
            mPosition->SetPosition(key, recorder->NextRecordNumber());
        }
        mRecorders.erase(key);
    });
}

} // namespace XLTEQ
