// LogBuffer::LogPosition: the table of next record numbers and its file.
#include "logposition.h"

#include "fileio.h"
#include "logpositionfile.h"
#include "slmessage.h"
#include "systemlog.h"
#include "win32error.h"

#include <sys/types.h>

#include <cerrno>
#include <cstdio>
#include <new>

namespace XLTEQ {

namespace {

constexpr uint16_t kFailureSeverity = 191;
constexpr int32_t kFailureCode = 100;

// Kinds of failure that are reported to the system log once, until that kind works again.
enum : uint32_t { kReportRead = 1u << 0, kReportContents = 1u << 1, kReportImage = 1u << 2, kReportWrite = 1u << 3 };

} // namespace

LogBuffer::LogPosition::LogPosition(const ZMString& directory) : mDirectory(directory), mTrace("LOGPOS")
{
    Load();
}

std::string LogBuffer::LogPosition::FilePath() const
{
    return std::string(mDirectory.c_str()) + kFileName;
}

void LogBuffer::LogPosition::SetPosition(LogKey key, uint32_t nextRecordNumber)
{
    CriticalSectionDR::Acquire hold(mLock);
    auto [entry, inserted] = mTable.try_emplace(key, nextRecordNumber);
    if (inserted || entry->second != nextRecordNumber) {
        entry->second = nextRecordNumber;
        mChanged = true;
    }
}

uint32_t LogBuffer::LogPosition::GetPosition(LogKey key) const
{
    CriticalSectionDR::Acquire hold(mLock);
    const auto found = mTable.find(key);
    return found == mTable.end() ? 0 : found->second;
}

bool LogBuffer::LogPosition::Changed() const
{
    CriticalSectionDR::Acquire hold(mLock);
    return mChanged;
}

size_t LogBuffer::LogPosition::Entries() const
{
    CriticalSectionDR::Acquire hold(mLock);
    return mTable.size();
}

void LogBuffer::LogPosition::Report(uint32_t kind, const ZMString& text)
{
    try {
        mTrace.Write(ZMString(), text);
    } catch (...) {
        // The trace is diagnostics only.
    }
    bool first = false;
    {
        CriticalSectionDR::Acquire hold(mLock);
        first = (mReported & kind) == 0;
        mReported |= kind;
    }
    if (first)
        WriteSystemLog(SLMessage("%s: %s", kFileName, text.c_str()), kFailureSeverity, ZMString(), kFailureCode,
                       ZMString(), ZMString());
}

bool LogBuffer::LogPosition::WritePositionFile()
{
    // One writer at a time, so an older image never replaces a newer one.
    std::lock_guard<std::mutex> file(mFileLock);
    std::string image;
    {
        CriticalSectionDR::Acquire hold(mLock);
        if (mTable.empty()) return true;
        try {
            LogPositionEntries entries(mTable.begin(), mTable.end());
            image = EncodeLogPositionFile(entries);
        } catch (const std::bad_alloc&) {
            image.clear();
        }
        // Changes from now on belong to the next write; a failed write sets the flag again.
        mChanged = false;
    }
    if (image.empty()) {
        Report(kReportImage, "Could not create data stream for log position file");
        CriticalSectionDR::Acquire hold(mLock);
        mChanged = true;
        return false;
    }
    FileReplaceStep step = FileReplaceStep::None;
    const int error = ReplaceFileAtomically(FilePath(), image, &step);
    if (error != 0) {
        const char* what = step == FileReplaceStep::Open ? "Could not open log position file for writing"
                                                         : "Could not write log position file";
        Report(kReportWrite, ZMString(what) + " (" + Win32ErrorName(static_cast<uint32_t>(error)) + ")");
        CriticalSectionDR::Acquire hold(mLock);
        mChanged = true;
        return false;
    }
    CriticalSectionDR::Acquire hold(mLock);
    mReported &= ~(kReportWrite | kReportImage);
    return true;
}

void LogBuffer::LogPosition::Load()
{
    const std::string path = FilePath();
    // Writers that were killed between writing and renaming leave their temporaries.
    RemoveStaleTemporaries(path);
    std::string image;
    LogPositionOutcome outcome = LogPositionOutcome::Ok;
    int error = 0;
    FileReadStep step = FileReadStep::None;
    try {
        step = ReadRegularFile(path, kLogPositionMinFileSize, kLogPositionMaxFileSize, image, &error);
    } catch (const std::bad_alloc&) {
        step = FileReadStep::Read;
    }
    switch (step) {
    case FileReadStep::None: break;
    case FileReadStep::Open:
        // No file is the first start; only other failures are worth the system log.
        if (error == ENOENT) mTrace.Write(ZMString(), "Could not open log position file for reading");
        else Report(kReportRead, "Could not open log position file for reading");
        return;
    case FileReadStep::NotRegular:
        // A folder or a pipe in the file's place: refused before any read could wait on it.
        Report(kReportRead, "File seek error occurred in LogBuffer::LogPosition::ReadPositionFile");
        return;
    case FileReadStep::Size:
        // Checked before anything is read, so no size of file costs memory.
        outcome = LogPositionOutcome::BadSize;
        break;
    case FileReadStep::Read:
        Report(kReportRead, "Bad file size 2 occurred in LogBuffer::LogPosition::ReadPositionFile");
        return;
    }

    LogPositionEntries entries;
    if (outcome == LogPositionOutcome::Ok) outcome = DecodeLogPositionFile(image, entries);
    if (outcome != LogPositionOutcome::Ok) {
        Report(kReportContents, LogPositionOutcomeText(outcome));
        // The next write would replace the file; an operator may still want it.
        BufRecorder::KeepFileAside(path);
        return;
    }
    CriticalSectionDR::Acquire hold(mLock);
    for (const auto& [key, next] : entries)
        mTable[key] = next;
}

} // namespace XLTEQ
