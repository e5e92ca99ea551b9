// XLTEQ::WaveformLogRecorder: appends, the per-slot record files, the XML metadata file, and
// their restore.
#include "waveformlogrecorder.h"

#include "comerror.h"
#include "domhelpers.h"
#include "fileio.h"
#include "logrecordtype.h"
#include "memoryblob.h"
#include "moduleobj.h"
#include "recordertreefile.h"
#include "registerobj.h"
#include "treereader.h"
#include "waveformrecord.h"
#include "zmxmsg.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>

namespace XLTEQ {

namespace {

// Keeps waveform records in a ring and on disk as one metadata file plus one binary file per slot.
// AppendValue holds the samples in memory; Save writes the metadata, then the unsaved slots, and
// afterwards drops samples that are both saved and releasable. GetRecord loads dropped samples
// again from the slot's file. Restore checks the metadata against the present links and depth,
// then takes only time and number from each record file. The slot flags valid, saved and
// releasable tie these steps together, and each failure kind has its own key for reporting.
enum : uint32_t { kMetaDataFailure = 1, kRecordOpenFailure = 2, kRecordWriteFailure = 3, kRemoveFailure = 4 };

// The unchecked cast holds because AppendValue and GetRecord store nothing but a WaveformRecord in
// recordObject. An empty slot gives null.
const WaveformRecord* RecordOf(const BufRecorder::LogRecord& slot)
{
    return static_cast<const WaveformRecord*>(slot.recordObject.get());
}

} // namespace

WaveformLogRecorder::WaveformLogRecorder(const BufRecorder::Setup& setup) : BufRecorder(setup)
{
    mFileNameMetaData = GetFilePath();
}

WaveformLogRecorder::~WaveformLogRecorder() = default;

// Also sets mFolder, which RecordFileName needs, so this must run before any record path is built.
// The result of mkdir is not looked at: the folder usually exists already, and a missing one shows
// up when a file in it is written.
ZMString WaveformLogRecorder::GetDirectory()
{
    const ZMString base = BufRecorder::GetDirectory();
    mFolder = base + RecorderName() + "/";
    ::mkdir(mFolder.c_str(), 0777);
    return mFolder;
}

ZMString WaveformLogRecorder::RecordFileName(uint32_t slot) const
{
    // Sixteen bytes hold the longest tail: a dot, ten digits, ".dat" and the final zero. Slot 7
    // gives ".0007.dat"; slots above 9999 simply take more digits.
    char tail[16];
    std::snprintf(tail, sizeof tail, ".%04u.dat", static_cast<unsigned>(slot));
    return mFolder + RecorderName() + tail;
}

bool WaveformLogRecorder::AppendValue(double timeStamp, const NUVType* value, int64_t auxValue, uint32_t auxChannel)
{
    if (!value) throw ZMXmsg("Not supported type of record value");
    // Converted before the ring is touched, so an exception thrown here leaves the held records as
    // they were.
    WaveformRecordImage image = WaveformImageFromValue(*value, mNextRecordNumber, timeStamp);
    if (mRing.empty()) return false;
    const IRefPtr<RefBase> record(new WaveformRecord(std::move(image)));
    AppendToRing(timeStamp, false, auxValue, auxChannel).recordObject = record;
    return true;
}

LogRecordType* WaveformLogRecorder::GetRecord(uint32_t recordNumber, MemoryBlob* blob)
{
    if (!HoldsRecord(recordNumber)) return nullptr;
    LogRecord& slot = SlotOf(recordNumber);
    if (!slot.recordObject) {
        // Record and file are matched by remainder: with depth 100, record 205 is looked for in
        // file 0005, which may still hold record 105.
        const std::optional<WaveformRecordImage> image =
            ReadWaveformRecordFile(RecordFileName(recordNumber % Depth()).str());
        // The file must still hold this record, not one that a crash left behind.
        if (!image || image->recordNumber != recordNumber) return nullptr;
        // Kept in the slot, so further reads need no file access until ReleaseSavedRecords drops
        // it.
        slot.recordObject = new WaveformRecord(*image);
    }
    const WaveformRecord* record = RecordOf(slot);
    LogRecordType* result = BuildWaveformLogRecord(blob, recordNumber, slot.timeStamp, record->Image());
    // The record has now been read, which lets ReleaseSavedRecords drop its samples once they are
    // also on disk.
    slot.releasable = true;
    return result;
}

void WaveformLogRecorder::ReleaseSavedRecords()
{
    for (LogRecord& slot : mRing) {
        // Samples of an unsaved slot exist only in memory and must stay until SaveRecordFiles has
        // written them.
        if (slot.saved && slot.releasable) slot.recordObject = nullptr;
    }
}

void WaveformLogRecorder::Clear()
{
    BufRecorder::Clear();
    // At once, so that a crash before the next save does not bring the cleared records back;
    // the save after the clear removes what could not be removed here.
    RemoveStaleRecordFiles();
}

bool WaveformLogRecorder::RemoveStaleRecordFiles()
{
    // Clear can call this before any save has set the folder, and without it the paths would be
    // wrong.
    if (mFolder.isNull()) GetDirectory();
    bool removed = true;
    for (uint32_t k = 0; k < mRing.size(); ++k) {
        // A saved slot's file is its record; any other file is an older record of the slot.
        if (mRing[k].valid && mRing[k].saved) continue;
        const ZMString path = RecordFileName(k);
        // A file that is not there counts as removed, since many slots may never have been
        // written.
        if (::unlink(path.c_str()) == 0 || errno == ENOENT) continue;
        ReportFailureOnce(kRemoveFailure, FileFailureText("Could not remove", path, errno));
        // The loop goes on, so one file that cannot be removed does not keep the others. The false
        // result makes Save throw with mRewrite still set, and the next save tries again.
        removed = false;
    }
    if (removed) ClearFailure(kRemoveFailure);
    return removed;
}

void WaveformLogRecorder::Save()
{
    if (mRing.empty()) return;
    try {
        GetDirectory();
        // Before the metadata is written again, so that no crash leaves metadata that matches
        // beside files of records that were cleared; the unsaved records are written below.
        if (mRewrite && !RemoveStaleRecordFiles())
            throw ZMXmsg("Could not save WaveformLogRecorder cache.");
        // Appended records alone do not require new metadata; mRecordsAppended only leads to the
        // record files.
        if (mRewrite || mPositionChanged || mAuxValuesChanged) SaveMetaData();
        if (mRewrite || mRecordsAppended) SaveRecordFiles();
        // Cleared only after both parts succeeded, so an exception from either one makes the next
        // save do the full rewrite again.
        mRewrite = false;
        ReleaseSavedRecords();
    } catch (const ComError& error) {
        throw ZMXmsg("Could not save WaveformLogRecorder cache. Reason: " + ComErrorText(error));
    } catch (const ZMXmsg&) {
        throw;
    } catch (...) {
        throw ZMXmsg("Could not save WaveformLogRecorder cache.");
    }
}

void WaveformLogRecorder::SaveMetaData()
{
    RegisteredMemoryBlob blob(1024);
    struct Cleanup {
        WaveformLogRecorder& recorder;
        ~Cleanup()
        {
            try {
                recorder.ClearAuxRegisterValues();
            } catch (...) {
            }
        }
    } const cleanup{*this};
    WriteAuxRegisters(&blob);
    FileReplaceStep step = FileReplaceStep::None;
    const int error = SaveRecorderTreeFile(mObjects, mFileNameMetaData, step);
    if (error != 0 && step != FileReplaceStep::SyncFolder) {
        ReportFailureOnce(kMetaDataFailure, FileFailureText("Could not write", mFileNameMetaData, error));
        throw ZMTDOMHelpers::Exception("outDomDoc->save(CComVariant((mFileNameMetaData).c_str()))",
                                       ZMTDOMHelpers::kE_FAIL, "waverec", 221);
    }
    ClearFailure(kMetaDataFailure);
    // Only the flags that the metadata answers for are cleared here; mRewrite must stay set until
    // the record files are written as well.
    mPositionChanged = false;
    mAuxValuesChanged = false;
}

void WaveformLogRecorder::SaveRecordFiles()
{
    bool openFailed = false;
    bool writeFailed = false;
    for (uint32_t k = 0; k < mRing.size(); ++k) {
        LogRecord& slot = mRing[k];
        if (!slot.valid || slot.saved || !slot.recordObject) continue;
        const ZMString path = RecordFileName(k);
        // A copy, because the number and time of the slot are put into it before encoding, while
        // the record in the ring stays unchanged.
        WaveformRecordImage image = RecordOf(slot)->Image();
        image.recordNumber = slot.recordNumber;
        image.time = slot.timeStamp;
        const std::optional<std::string> bytes = EncodeWaveformRecord(image);
        if (!bytes) throw ZMXmsg("Could not generate raw data in WaveformLogRecorder::SaveIndividualRecord: " + path);
        FileReplaceStep step = FileReplaceStep::None;
        const int error = ReplaceFileAtomically(path.str(), *bytes, &step);
        if (error != 0 && step != FileReplaceStep::SyncFolder) {
            // The slot stays unsaved and keeps its record; the other slots are still written.
            const bool open = step == FileReplaceStep::Open;
            ReportFailureOnce(open ? kRecordOpenFailure : kRecordWriteFailure,
                              FileFailureText(open ? "Could not create" : "Could not write", path, error));
            (open ? openFailed : writeFailed) = true;
            continue;
        }
        // Set slot by slot, so a retry writes only what failed: if slots 3, 4 and 5 are unsaved
        // and 4 fails, the next save writes 4 alone.
        slot.saved = true;
    }
    // Thrown after the loop, with mRecordsAppended still set so that the next save comes back
    // here. When both kinds of failure occurred, the open error is the one thrown.
    if (openFailed) throw ZMXmsg("A file open error occurred in WaveformLogRecorder::SaveIndividualRecord");
    if (writeFailed) throw ZMXmsg("Could not save WaveformLogRecorder cache.");
    ClearFailure(kRecordOpenFailure);
    ClearFailure(kRecordWriteFailure);
    mRecordsAppended = false;
}

bool WaveformLogRecorder::Restore()
{
    if (Depth() == 0) return false;
    try {
        ResetRing();
        if (mFolder.isNull()) GetDirectory();
        if (!IsRegularFile(mFileNameMetaData.str())) return false;
        // False means the metadata is there but was not accepted; the ring is then emptied again
        // and the files are set aside. A std::bad_alloc skips that and leaves the files in place.
        if (RestoreFromFiles()) return true;
        ResetRing();
        KeepFilesAside();
        return false;
    } catch (...) {
        return false;
    }
}

bool WaveformLogRecorder::RestoreFromFiles()
{
    try {
        const RefPtr<ObjList> objects = LoadRecorderTreeFile(mFileNameMetaData);
        if (!objects) return false;
        const TreeReader restored(objects);
        TEQObj* object = nullptr;
        if (!restored.Lookup(RegisterHandle(), object) || !object || object->ParentHandle() != ModuleHandle())
            return false;
        TEQObj* parent = nullptr;
        if (!restored.Lookup(ModuleHandle(), parent)) return false;
        const auto* module = dynamic_cast<const ModuleObj*>(parent);
        if (!module || !module->Inputs()) return false;
        const ModuleObj::InputList& inputs = *module->Inputs();
        const std::vector<uint32_t>& handles = InputHandles();
        // Record files are laid out for a given set of inputs, so another number of links, or
        // another link at any position, refuses the metadata.
        if (inputs.size() != handles.size()) return false;
        for (size_t i = 0; i < handles.size(); ++i) {
            if (inputs[i].Handle() != handles[i]) return false;
        }
        const BoundedObj* depthRegister = nullptr;
        if (ReadDepth(*module, restored, depthRegister) != Depth()) return false;

        for (uint32_t k = 0; k < mRing.size(); ++k) {
            std::optional<WaveformRecordImage> image = ReadWaveformRecordFile(RecordFileName(k).str());
            // A missing or unreadable record file costs only its own slot; the restore goes on and
            // can succeed with no records at all.
            if (!image) continue;
            LogRecord& slot = mRing[k];
            slot = LogRecord{};
            slot.saved = true;
            slot.valid = true;
            slot.timeStamp = image->time;
            slot.recordNumber = image->recordNumber;
            // Slot order is not age order once the ring has wrapped: with depth 4, slots 0 to 3
            // may hold 8, 9, 6, 7. Each number is therefore offered, not just the last.
            RaiseNextRecordNumber(image->recordNumber);
            // The samples are not kept: a saved record is read from its file when it is asked
            // for, so a restore holds one record file at a time, not the whole ring's.
        }
        RestoreAuxChannels(restored);
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return false;
    }
}

void WaveformLogRecorder::KeepFilesAside()
{
    // The record files belong to the metadata they were written with; an operator who takes the
    // metadata back wants them too.
    KeepFileAside(mFileNameMetaData.str());
    for (uint32_t k = 0; k < mRing.size(); ++k) {
        const ZMString path = RecordFileName(k);
        // Slots that were never written have no file to keep.
        if (IsRegularFile(path.str())) KeepFileAside(path.str());
    }
}

} // namespace XLTEQ
