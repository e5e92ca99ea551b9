// XLTEQ::DataLogRecorder: appends, saves in place or whole, restores and reloads records from
// the data-log cache file.
#include "datalogrecorder.h"

#include "datalogslotwriter.h"
#include "datarecord.h"
#include "fileio.h"
#include "recorderfilebytes.h"
#include "zmxmsg.h"

#include <cerrno>
#include <cstdio>
#include <exception>

namespace XLTEQ {

namespace {

// The kinds under which file failures are reported once.
enum : uint32_t { kOpenFailure = 1, kWriteFailure = 2, kFlushFailure = 3, kReadFailure = 4 };

constexpr const char* kOpenError = "A file open error occurred in DataLogRecorder::Save";
constexpr const char* kWriteError = "File write error 2 occurred in DataLogRecorder::SaveRecordData";

[[noreturn]] void ThrowShortList(size_t size)
{
    char message[96];
    std::snprintf(message, sizeof message, "[INDEX] Index (%u) out of range [0->%u]", static_cast<unsigned>(size),
                  static_cast<unsigned>(size - 1));
    throw ZMXmsg(message);
}

DataLogSlotImage ImageOf(const BufRecorder::LogRecord& slot)
{
    const auto* record = static_cast<const DataRecord*>(slot.recordObject.get());
    return {slot.recordNumber, slot.timeStamp, record->Values()};
}

} // namespace

DataLogRecorder::DataLogRecorder(const BufRecorder::Setup& setup) : BufRecorder(setup)
{
    mFileName = GetFilePath();
    mLayout = {ModuleHandle(), RegisterHandle(), Depth(), InputHandles(), LinkedInputCount()};
}

DataLogRecorder::~DataLogRecorder() = default;

bool DataLogRecorder::AppendValues(double timeStamp, const ValueList& values, int64_t auxValue, uint32_t auxChannel)
{
    if (values.empty()) return true;
    if (mRing.empty()) return false;
    const uint32_t linked = LinkedInputCount();
    if (values.size() < linked) ThrowShortList(values.size());
    std::vector<DataValue> kept;
    kept.reserve(linked);
    for (uint32_t i = 0; i < linked; ++i) kept.push_back(DataValueFromInput(values[i]));

    const IRefPtr<RefBase> record(new DataRecord(std::move(kept)));
    AppendToRing(timeStamp, false, auxValue, auxChannel).recordObject = record;
    return true;
}

void DataLogRecorder::Save()
{
    if (mRing.empty()) return;
    // Without a file there is nothing to update in place and nothing to lose by writing whole.
    if (mRewrite || !IsRegularFile(mFileName.str())) RewriteFile();
    else UpdateFile();
    ReleaseSavedRecords();
}

void DataLogRecorder::RewriteFile()
{
    // The records already on disk whose objects were dropped go into the new file too.
    const bool fileThere = IsRegularFile(mFileName.str());
    if (fileThere && HasDroppedRecords(0, 0xFFFFFFFFu) && ReloadDroppedRecords() == Reload::Unreadable) {
        // Writing now would lose them while the file may still be read later: the next pass
        // tries again. A file that reads but no longer holds them has lost them already.
        throw ZMXmsg("A file open error occurred in DataLogRecorder::ReadLogFile");
    }
    std::vector<DataLogSlotImage> images;
    images.reserve(mRing.size());
    std::vector<const DataLogSlotImage*> slots(mRing.size(), nullptr);
    for (size_t k = 0; k < mRing.size(); ++k) {
        LogRecord& slot = mRing[k];
        // A record whose file went away with it cannot come back.
        if (slot.valid && !slot.recordObject) slot = LogRecord{};
        if (!slot.valid) continue;
        images.push_back(ImageOf(slot));
        slots[k] = &images.back();
    }
    std::vector<DataLogAuxChannel> channels;
    for (const auto& [number, vector] : mAuxChannels) {
        if (vector) channels.push_back({number, vector->values});
    }
    const std::string bytes = EncodeDataLogFile(mLayout, static_cast<uint64_t>(mLastKnownPosition), slots, channels);

    FileReplaceStep step = FileReplaceStep::None;
    const int error = ReplaceFileAtomically(mFileName.str(), bytes, &step);
    if (error != 0 && step != FileReplaceStep::SyncFolder) {
        const bool open = step == FileReplaceStep::Open;
        ReportFailureOnce(open ? kOpenFailure : kWriteFailure,
                          FileFailureText(open ? "Could not create" : "Could not write", mFileName, error));
        throw ZMXmsg(open ? kOpenError : "File write error 1 occurred in DataLogRecorder::SaveHeaderData");
    }
    // The new file is in place; a folder that could not be flushed only risks the rename on a
    // power loss.
    if (error != 0) ReportFailureOnce(kFlushFailure, FileFailureText("Could not flush the folder of", mFileName, error));
    else ClearFailure(kFlushFailure);
    ClearFailure(kOpenFailure);
    ClearFailure(kWriteFailure);
    MarkAllValidSaved();
    mRewrite = mPositionChanged = mRecordsAppended = mAuxValuesChanged = false;
}

void DataLogRecorder::UpdateFile()
{
    std::vector<DataLogPiece> pieces;
    std::vector<size_t> written;
    if (mPositionChanged)
        pieces.push_back({0, EncodeDataLogHeader(mLayout, static_cast<uint64_t>(mLastKnownPosition),
                                                 static_cast<uint32_t>(mAuxChannels.size()))});
    for (size_t k = 0; k < mRing.size(); ++k) {
        const LogRecord& slot = mRing[k];
        if (!slot.valid || slot.saved || !slot.recordObject) continue;
        DataLogPiece piece{mLayout.SlotOffset(static_cast<uint32_t>(k)), {}};
        AppendDataLogSlot(mLayout, ImageOf(slot), piece.bytes);
        pieces.push_back(std::move(piece));
        written.push_back(k);
    }
    const bool auxChanged = mAuxValuesChanged && !mAuxChannels.empty();
    if (auxChanged) {
        std::vector<DataLogAuxChannel> channels;
        for (const auto& [number, vector] : mAuxChannels) {
            if (vector) channels.push_back({number, vector->values});
        }
        pieces.push_back({mLayout.AuxOffset(), EncodeDataLogAuxBlock(mLayout, channels)});
    }
    if (!pieces.empty()) {
        const DataLogUpdateResult result = UpdateDataLogFile(mFileName.str(), pieces);
        switch (result.failed) {
        case DataLogUpdateResult::kDone:
            break;
        case DataLogUpdateResult::kOpen:
            // The file went between the look and the open: nothing is left to update.
            if (result.error == ENOENT) {
                RewriteFile();
                return;
            }
            ReportFailureOnce(kOpenFailure, FileFailureText("Could not open for update", mFileName, result.error));
            throw ZMXmsg(kOpenError);
        case DataLogUpdateResult::kWrite:
            ReportFailureOnce(kWriteFailure, FileFailureText("Could not write", mFileName, result.error));
            throw ZMXmsg(kWriteError);
        case DataLogUpdateResult::kFlush:
            ReportFailureOnce(kFlushFailure, FileFailureText("Could not flush", mFileName, result.error));
            throw ZMXmsg(kWriteError);
        }
        ClearFailure(kOpenFailure);
        ClearFailure(kWriteFailure);
        ClearFailure(kFlushFailure);
    }
    for (const size_t k : written) mRing[k].saved = true;
    mPositionChanged = mRecordsAppended = false;
    if (auxChanged) mAuxValuesChanged = false;
}

bool DataLogRecorder::Restore()
{
    if (Depth() == 0) return false;
    try {
        if (!RegularFileSize(mFileName.str())) return false;
        DataLogContents contents;
        try {
            ++mFileReads;
            const std::string bytes = ReadDataLogFile(mFileName.str());
            contents = ParseDataLogFile(RecorderFileBytes::AsBytes(bytes), mLayout);
        } catch (const ZMXmsg&) {
            // A file that is there but cannot be taken back is kept for the operator; the
            // next save writes a new one.
            KeepFileAside(mFileName.str());
            return false;
        }
        mLastKnownPosition = static_cast<int64_t>(contents.lastKnownPosition);
        for (DataLogSlotImage& record : contents.records) {
            LogRecord& slot = SlotOf(record.recordNumber);
            slot = LogRecord{};
            slot.saved = true;
            slot.valid = true;
            slot.timeStamp = record.time;
            slot.recordNumber = record.recordNumber;
            slot.recordObject = new DataRecord(std::move(record.values));
            RaiseNextRecordNumber(record.recordNumber);
        }
        for (DataLogAuxChannel& channel : contents.channels) {
            IRefPtr<AuxVector> vector(new AuxVector(channel.values.size()));
            vector->values = std::move(channel.values);
            mAuxChannels[channel.channel] = vector;
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool DataLogRecorder::HasDroppedRecords(uint32_t first, uint32_t last) const
{
    for (const LogRecord& slot : mRing) {
        if (slot.valid && !slot.recordObject && slot.recordNumber >= first && slot.recordNumber <= last) return true;
    }
    return false;
}

DataLogRecorder::Reload DataLogRecorder::ReloadDroppedRecords()
{
    mReloadTried = true;
    std::string bytes;
    try {
        ++mFileReads;
        bytes = ReadDataLogFile(mFileName.str());
    } catch (const ZMXmsg& error) {
        ReportFailureOnce(kReadFailure, ZMString("Could not read back ") + mFileName + ": " + error.what());
        // A size no reader takes is the content's fault, which no later pass can change.
        const std::optional<uint64_t> size = RegularFileSize(mFileName.str());
        const bool badSize = size && (*size < kDataLogMinFileSize || *size > kDataLogMaxFileSize);
        return badSize ? Reload::Mismatch : Reload::Unreadable;
    }
    try {
        DataLogContents contents = ParseDataLogFile(RecorderFileBytes::AsBytes(bytes), mLayout);
        for (DataLogSlotImage& record : contents.records) {
            LogRecord& slot = SlotOf(record.recordNumber);
            // Only a slot that still stands for this very record and lost its object takes it.
            if (!slot.valid || slot.recordObject || slot.recordNumber != record.recordNumber) continue;
            slot.recordObject = new DataRecord(std::move(record.values));
            slot.timeStamp = record.time;
        }
    } catch (const ZMXmsg& error) {
        ReportFailureOnce(kReadFailure, ZMString("Could not read back ") + mFileName + ": " + error.what());
        return Reload::Mismatch;
    }
    ClearFailure(kReadFailure);
    return Reload::Read;
}

void DataLogRecorder::PrepareRangeRead(uint32_t first, uint32_t last)
{
    if (HasDroppedRecords(first, last)) ReloadDroppedRecords();
}

LogRecordType* DataLogRecorder::GetRecord(uint32_t recordNumber, MemoryBlob* blob)
{
    if (!HoldsRecord(recordNumber)) return nullptr;
    LogRecord& slot = SlotOf(recordNumber);
    if (!slot.recordObject && !mReloadTried) ReloadDroppedRecords();
    if (!slot.recordObject) return nullptr;
    const auto* record = static_cast<const DataRecord*>(slot.recordObject.get());
    LogRecordType* result = BuildDataLogRecord(blob, recordNumber, slot.timeStamp, record->Values());
    slot.releasable = true;
    return result;
}

void DataLogRecorder::ReleaseSavedRecords()
{
    for (LogRecord& slot : mRing) {
        if (slot.saved && slot.releasable) slot.recordObject = nullptr;
    }
    mReloadTried = false;
}

void DataLogRecorder::MarkAllValidSaved()
{
    for (LogRecord& slot : mRing) {
        if (slot.valid) slot.saved = true;
    }
}

} // namespace XLTEQ
