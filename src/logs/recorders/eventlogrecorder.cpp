// XLTEQ::EventLogRecorder: appends with the duplicate check, the record blob and its
// compaction, and the XML tree file.
#include "eventlogrecorder.h"

#include "comerror.h"
#include "domhelpers.h"
#include "eventtype.h"
#include "logrecordtype.h"
#include "moduleobj.h"
#include "numerictype.h"
#include "numerictypes.h"
#include "nuvstrucarray.h"
#include "nuvtypecontainer.h"
#include "recordertreefile.h"
#include "registerobj.h"
#include "stringobjectparser.h"
#include "treereader.h"
#include "zmxmsg.h"

#include <exception>
#include <sstream>

namespace XLTEQ {

namespace {

// Keeps event records in a ring whose values live in one shared blob, and mirrors the ring to an
// XML tree file. AppendValue refuses duplicates, clones the event into the blob and at intervals
// calls Compact to drop clones that no slot uses. Save turns the filled slots into one text, puts
// it in the log register of the recorder's tree and writes that tree. RestoreFromFile goes the
// other way, after checking that the file's links and depth match this recorder. The change flags
// are cleared only once the file is in place, so a failed save is tried again.
constexpr size_t kRecordBlobChunk = 4096;
// Every sixteenth append moves the held events into a new blob.
constexpr uint32_t kCompactionPeriod = 16;
// Keys that tell ReportFailureOnce and ClearFailure which kind of failure is meant, so a failed
// write and an unreadable event are told apart.
enum : uint32_t { kWriteFailure = 1, kUnreadableEvent = 2 };

// The value goes in as the single element of a container, which is where RestoreFromFile looks for
// it with At(0). The record only points to value, so value must live as long as blob does.
LogRecordType* NewLogRecord(MemoryBlob* blob, uint32_t recordNumber, double time, NUVType* value)
{
    auto* values = new (blob) NUVTypeContainer(blob);
    values->Append(value);
    return new (blob) LogRecordType(blob, new (blob) UnsignedType(blob, recordNumber),
                                    new (blob) Float64Type(blob, time), values);
}

// Turns a null clone into std::bad_alloc, so callers can store the result unchecked.
NUVType* CloneInto(const NUVType& value, MemoryBlob* blob)
{
    NUVType* copy = value.Clone(blob);
    if (!copy) throw std::bad_alloc();
    return copy;
}

// Takes the log register's value and the auxiliary registers' values out of the recorder's
// tree again however the save ends.
template <class F>
class OnExit {
public:
    explicit OnExit(F f) : mF(f) {}
    ~OnExit()
    {
        // A destructor is noexcept by default, so an exception leaving it would end the process.
        try {
            mF();
        } catch (...) {
        }
    }
    // A copy would run the cleanup a second time.
    OnExit(const OnExit&) = delete;
    OnExit& operator=(const OnExit&) = delete;

private:
    F mF;
};

ZMString StoredText(const NUVType& value)
{
    std::ostringstream text;
    // At the stream's default of six significant digits, a double such as 1234567.25 would be
    // written as 1.23457e+06.
    text.precision(16);
    value.PrintText(text);
    return ZMString(std::move(text).str());
}

} // namespace

NUVStrucArray<LogRecordType>* EventLogRecorder::ReadableRecords(const NUVStrucArray<LogRecordType>& records,
                                                                MemoryBlob* blob)
{
    auto* readable = new (blob) NUVStrucArray<LogRecordType>(blob);
    for (int32_t i = 0; i < records.Count(); ++i) {
        LogRecordType* record = records.Element(static_cast<uint32_t>(i));
        // A new trial blob for each record keeps the memory of the trial parses from adding up;
        // only the success of the parse matters.
        RegisteredMemoryBlob trial(kRecordBlobChunk);
        std::ostringstream diagnostics;
        if (ParseStringObject(&trial, StoredText(*record), diagnostics)) {
            // The pointer is shared, not cloned, so the result is usable only while the given
            // records live.
            readable->Append(record);
            continue;
        }
        ReportFailureOnce(kUnreadableEvent, "Event record " + ZMString(std::to_string(record->RecordNumber())) +
                                                " is left out of the file: its text does not read back");
    }
    return readable;
}

EventLogRecorder::EventLogRecorder(const BufRecorder::Setup& setup)
    : BufRecorder(setup), mRecordBlob(new RegisteredMemoryBlob(kRecordBlobChunk))
{
    mFileName = GetFilePath();
}

EventLogRecorder::~EventLogRecorder() = default;

bool EventLogRecorder::IsHeld(double timeStamp, const NUVType& event) const
{
    for (const LogRecord& slot : mRing) {
        // Time stamps are compared exactly, so an equal event with the slightest difference in
        // time counts as a new one.
        if (slot.valid && slot.value && slot.timeStamp == timeStamp && *slot.value == event) return true;
    }
    return false;
}

bool EventLogRecorder::AppendValue(double timeStamp, const NUVType* value, int64_t auxValue, uint32_t auxChannel)
{
    // Tested before the empty ring, so a wrong type throws even when the recorder has no slots.
    if (!value || !dynamic_cast<const EventType*>(value)) throw ZMXmsg("Not supported type of record value");
    if (mRing.empty()) return false;
    // An event already held is stored again when it brings an auxiliary value that AuxContains
    // does not find for its channel. With auxValue or auxChannel 0 the duplicate check always
    // applies.
    const bool newByChannel = auxValue != 0 && auxChannel != 0 && !AuxContains(auxValue, auxChannel);
    if (!newByChannel && IsHeld(timeStamp, *value)) return false;

    const uint32_t number = mNextRecordNumber;
    // Cloned before the ring moves on, so running out of memory here does not leave a new slot
    // without its event.
    NUVType* copy = CloneInto(*value, mRecordBlob.get());
    AppendToRing(timeStamp, true, auxValue, auxChannel).value = copy;
    // Goes by record number: 15, 31 and 47 trigger it. The new event is already in its slot, so it
    // is moved with the others.
    if (number % kCompactionPeriod == kCompactionPeriod - 1) Compact();
    return true;
}

void EventLogRecorder::Compact()
{
    RefPtr<RegisteredMemoryBlob> fresh(new RegisteredMemoryBlob(kRecordBlobChunk));
    std::vector<NUVType*> copies(mRing.size(), nullptr);
    // Every clone is made before any slot changes, so a failure leaves the ring as it was.
    for (size_t k = 0; k < mRing.size(); ++k) {
        if (mRing[k].valid && mRing[k].value) copies[k] = CloneInto(*mRing[k].value, fresh.get());
    }
    for (size_t k = 0; k < mRing.size(); ++k) mRing[k].value = copies[k];
    // Replaced last, because until the slots point at the copies they still need the old blob.
    mRecordBlob = fresh;
}

LogRecordType* EventLogRecorder::GetRecord(uint32_t recordNumber, MemoryBlob* blob)
{
    if (!HoldsRecord(recordNumber)) return nullptr;
    const LogRecord& slot = SlotOf(recordNumber);
    if (!slot.value) return nullptr;
    // The clone in the caller's blob stays valid when the slot is overwritten or Compact replaces
    // the recorder's blob.
    NUVType* copy = slot.value->Clone(blob);
    if (!copy) return nullptr;
    return NewLogRecord(blob, recordNumber, slot.timeStamp, copy);
}

void EventLogRecorder::Save()
{
    if (!HasUnsavedChanges() || mRing.empty()) return;
    try {
        RegisteredMemoryBlob blob(kRecordBlobChunk);
        auto* records = new (&blob) NUVStrucArray<LogRecordType>(&blob);
        const size_t depth = mRing.size();
        for (size_t i = 0; i < depth; ++i) {
            // Starts at the slot the next append will take, so the records are listed oldest
            // first. With depth 4 and next number 10 the slots are visited as 2, 3, 0, 1, holding
            // records 6, 7, 8, 9.
            const LogRecord& slot = mRing[(mNextRecordNumber + i) % depth];
            if (!slot.valid || !slot.value) continue;
            records->Append(NewLogRecord(&blob, slot.recordNumber, slot.timeStamp, CloneInto(*slot.value, &blob)));
        }
        RegisterObj* logRegister = LogRegisterCopy();
        if (!logRegister) throw ZMXmsg("Could not save recorder cache.");
        // Declared after blob and so destroyed before it: the registers give up their values while
        // the blob still exists, also when a later step throws.
        const OnExit cleanup([&] {
            logRegister->SetValueText(nullptr);
            ClearAuxRegisterValues();
        });
        // The trial parse of the text refuses a text that would not read back, so no file is
        // written that a restart could not take.
        const ZMString valueText = StoredText(*records);
        try {
            logRegister->SetValueText(&valueText);
        } catch (const RegisterObj::NotNUVTypeConvertible&) {
            // One event that does not read back must not keep the others off the disk for good.
            const ZMString readable = StoredText(*ReadableRecords(*records, &blob));
            logRegister->SetValueText(&readable);
        }
        WriteAuxRegisters(&blob);

        FileReplaceStep step = FileReplaceStep::None;
        const int error = SaveRecorderTreeFile(mObjects, mFileName, step);
        // An error from the SyncFolder step alone does not fail the save; the records then count
        // as saved.
        if (error != 0 && step != FileReplaceStep::SyncFolder) {
            ReportFailureOnce(kWriteFailure, FileFailureText("Could not write", mFileName, error));
            throw ZMTDOMHelpers::Exception("outDomDoc->save(CComVariant((mFileName).c_str()))",
                                           ZMTDOMHelpers::kE_FAIL, "evt_rec", 231);
        }
        ClearFailure(kWriteFailure);
        for (LogRecord& slot : mRing) {
            if (slot.valid) slot.saved = true;
        }
        mRewrite = mPositionChanged = mRecordsAppended = mAuxValuesChanged = false;
    } catch (const ComError& error) {
        throw ZMXmsg("Could not save recorder cache. Reason: " + ComErrorText(error));
    } catch (const ZMXmsg&) {
        throw;
    } catch (...) {
        throw ZMXmsg("Could not save recorder cache.");
    }
}

bool EventLogRecorder::Restore()
{
    if (Depth() == 0) return false;
    try {
        ResetRing();
        if (!IsRegularFile(mFileName.str())) return false;
        // A failed attempt may already have filled some slots, which is why the ring is reset
        // again below.
        if (RestoreFromFile()) return true;
        // The file is there but is not this recorder's: kept for the operator.
        ResetRing();
        // Reached only when RestoreFromFile returns false. A std::bad_alloc goes to the catch
        // below instead, so a file is not set aside merely because memory ran out.
        KeepFileAside(mFileName.str());
        return false;
    } catch (...) {
        return false;
    }
}

bool EventLogRecorder::RestoreFromFile()
{
    try {
        const RefPtr<ObjList> objects = LoadRecorderTreeFile(mFileName);
        if (!objects) return false;
        const TreeReader restored(objects);
        TEQObj* object = nullptr;
        if (!restored.Lookup(RegisterHandle(), object) || !object) return false;
        const auto* logRegister = dynamic_cast<const RegisterObj*>(object);
        TEQObj* parent = nullptr;
        if (!restored.Lookup(object->ParentHandle(), parent)) return false;
        const auto* module = dynamic_cast<const ModuleObj*>(parent);
        if (!module) return false;
        // A module with another number of inputs is not compared: only a changed link is.
        const std::vector<uint32_t>& handles = InputHandles();
        if (const ModuleObj::InputList* inputs = module->Inputs(); inputs && inputs->size() == handles.size()) {
            for (size_t i = 0; i < handles.size(); ++i) {
                if ((*inputs)[i].Handle() != handles[i]) return false;
            }
        }
        const BoundedObj* depthRegister = nullptr;
        // A file written for another depth is refused as a whole, not fitted into the present
        // ring.
        if (ReadDepth(*module, restored, depthRegister) != Depth()) return false;
        if (!logRegister || !logRegister->ValueText()) return false;

        // The parsed records end with this blob when the function returns, so each event is cloned
        // into mRecordBlob below.
        RegisteredMemoryBlob parsed(kRecordBlobChunk);
        const auto* records = dynamic_cast<const NUVStrucArray<LogRecordType>*>(
            ParseStringObject(&parsed, *logRegister->ValueText()));
        if (!records) return false;
        for (int32_t i = 0; i < records->Count(); ++i) {
            const LogRecordType* record = records->Element(static_cast<uint32_t>(i));
            const NUVTypeContainer* values = record->Values();
            // One record without a value, or without a numeric time, rejects the whole file.
            if (!values || values->Count() == 0) return false;
            const auto* time = dynamic_cast<const NumericType*>(record->Time());
            if (!time) return false;
            const uint32_t number = record->RecordNumber();
            NUVType* copy = CloneInto(*values->At(0), mRecordBlob.get());
            LogRecord& slot = SlotOf(number);
            slot = LogRecord{};
            slot.saved = true;
            slot.valid = true;
            slot.releasable = true;
            slot.timeStamp = time->AsDouble();
            slot.recordNumber = number;
            slot.value = copy;
            // The numbering only moves forward, whatever order the file lists the records in.
            RaiseNextRecordNumber(number);
        }
        RestoreAuxChannels(restored);
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (...) {
        return false;
    }
}

} // namespace XLTEQ
