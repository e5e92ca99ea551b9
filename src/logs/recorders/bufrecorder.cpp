// XLTEQ::BufRecorder: the factory, the common construction, the depth checks, the ring and the
// places of the recorder's files.
#include "bufrecorder.h"

#include "boundedobj.h"
#include "memoryblob.h"
#include "moduleobj.h"
#include "numerictype.h"
#include "registerobj.h"
#include "slmessage.h"
#include "systemlog.h"
#include "treereader.h"
#include "win32error.h"
#include "zmxmsg.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <exception>

namespace XLTEQ {

namespace {

// Turns a log register of a device's tree into a recorder and runs the ring its records live in.
// Create checks the register and its parent module, has the matching kind constructed, then
// restores the ring or clears it before handing the recorder out. The constructor fixes the depth,
// and an enabled recorder's ring has that many slots, so record number modulo depth picks the
// slot. Appends advance the next record number and records read back can only raise it. The change
// flags set along the way tell a later save what to write.
constexpr uint16_t kFailureSeverity = 191;
constexpr int32_t kFailureCode = 100;

// The number of a register's value; 0 when it has none or it is not a number.
int32_t IntegerValueOf(const RegisterObj& reg)
{
    // The value may be built in this blob, so the blob has to live until the number has been read
    // out of it.
    RegisteredMemoryBlob blob(256);
    const NUVType* value = reg.GetValueIfSet(&blob);
    const auto* number = dynamic_cast<const NumericType*>(value);
    // A cast of null gives null, so an unset value and a value of another type both end here as 0.
    return number ? number->AsLong() : 0;
}

} // namespace

BufRecorder::Kind BufRecorder::KindOf(uint32_t registerClass, uint32_t moduleClass)
{
    // The event class decides alone, whatever the module is. Class 30 needs the module too: with
    // module class 537 it is a DataLog, with 536 a WaveformLog, with any other it records nothing.
    if (registerClass == kEventLogRegisterClass) return Kind::EventLog;
    if (registerClass != kLogRegisterClass) return Kind::None;
    if (moduleClass == kDataRecorderModuleClass) return Kind::DataLog;
    if (moduleClass == kWaveformRecorderModuleClass) return Kind::WaveformLog;
    return Kind::None;
}

IRefPtr<BufRecorder> BufRecorder::Create(const TreeReader& tree, const ZMString& name, uint32_t deviceId,
                                         uint32_t handle, uint32_t savedNextRecordNumber,
                                         const ZMString& logDirectory)
{
    return Create(tree, name, deviceId, handle, savedNextRecordNumber, logDirectory, &Construct);
}

IRefPtr<BufRecorder> BufRecorder::Create(const TreeReader& tree, const ZMString& name, uint32_t deviceId,
                                         uint32_t handle, uint32_t savedNextRecordNumber,
                                         const ZMString& logDirectory, Constructor construct)
{
    TEQObj* object = nullptr;
    // Null tells the caller that this register gets no recorder. A register that should have one
    // but has an unusable depth is reported differently, by an exception from the constructor.
    if (!tree.Lookup(handle, object)) return nullptr;
    const auto* logRegister = dynamic_cast<const RegisterObj*>(object);
    if (!logRegister) return nullptr;
    TEQObj* parent = nullptr;
    if (!tree.Lookup(logRegister->ParentHandle(), parent)) return nullptr;
    const auto* module = dynamic_cast<const ModuleObj*>(parent);
    if (!module) return nullptr;
    const Kind kind = KindOf(logRegister->ClassId(), module->ClassId());
    if (kind == Kind::None) return nullptr;

    // Setup refers to the tree, module and register without owning them, so it is good only during
    // construction; a recorder must copy what it wants to keep.
    const Setup setup{tree, *module, *logRegister, name, deviceId, savedNextRecordNumber, logDirectory};
    // This call stands outside the try block below, so the depth exceptions reach the caller
    // instead of being taken for a failed restore.
    IRefPtr<BufRecorder> recorder(construct(kind, setup));
    // A disabled recorder has a depth but no ring slots, so neither restoring nor clearing may run
    // on it.
    if (!recorder || !recorder->IsEnabled()) return recorder;
    bool restored = false;
    try {
        restored = recorder->Restore();
    } catch (...) {
        // A restore that throws is a file that cannot be used: the ring starts empty.
        restored = false;
    }
    // Clear also throws away whatever a half-finished restore left in the ring and the channels.
    // Record numbers already raised by it stay raised.
    if (!restored) recorder->Clear();
    recorder->ReleaseSavedRecords();
    return recorder;
}

ZMString BufRecorder::FormatRecorderName(const ZMString& name, uint32_t deviceId, uint32_t handle)
{
    // The longest tail is a dot, 10 decimal digits, ".0x", 8 hexadecimal digits and the
    // terminator: 23 characters, so 40 never truncates.
    char tail[40];
    std::snprintf(tail, sizeof tail, ".%u.0x%08x", static_cast<unsigned>(deviceId), static_cast<unsigned>(handle));
    return name + tail;
}

uint32_t BufRecorder::ReadDepth(const ModuleObj& module, const TreeReader& tree, const BoundedObj*& depthRegister)
{
    // The pointer handed back belongs to the device's tree; the constructor clones the register
    // before keeping it.
    depthRegister = nullptr;
    const ModuleObj::HandleList* setups = module.Setups();
    if (!setups || setups->empty()) throw ZMXmsg("Required log setup registers missing.");
    TEQObj* object = nullptr;
    if (!tree.Lookup(setups->front(), object) || !object) throw ZMXmsg("Log depth register missing from tree.");
    depthRegister = dynamic_cast<const BoundedObj*>(object);
    if (!depthRegister) throw ZMXmsg("Log depth register not BoundedObj type.");
    // The unsigned cast lets one comparison reject negative values as well: -1 becomes 4294967295,
    // above 1000. A depth of 1000 still passes, and 0 is returned for the constructor to reject.
    const uint32_t depth = static_cast<uint32_t>(IntegerValueOf(*depthRegister));
    if (depth > kMaxDepth) throw ZMXmsg("Depth register value too large");
    return depth;
}

BufRecorder::BufRecorder(const Setup& setup)
    : mNextRecordNumber(setup.savedNextRecordNumber),
      mLogDirectory(setup.logDirectory),
      mKey(MakeLogKey(setup.deviceId, setup.logRegister.Handle())),
      mName(setup.name),
      mDeviceId(setup.deviceId),
      mRegisterHandle(setup.logRegister.Handle()),
      mModuleHandle(setup.module.Handle())
{
    // The recorder's own tree: the module, and a register standing for the log register.
    mObjects.Insert(setup.module.Clone());
    TEQObjFields fields;
    fields.handle = setup.logRegister.Handle();
    fields.classId = setup.logRegister.ClassId();
    fields.parentHandle = setup.logRegister.ParentHandle();
    fields.name = setup.logRegister.Name();
    fields.label = CopyOptionalText(setup.logRegister.Label());
    fields.comment = NewText(setup.logRegister.Comment());
    fields.valueText = NewText("0u");
    mObjects.Insert(std::make_unique<RegisterObj>(std::move(fields)));
    mObjects.SetName(setup.tree.GetName());

    // Inputs below the end of the first input-class range count as linked when they are.
    uint32_t linkedLimit = 0;
    if (const InputClassesList* classes = setup.module.InputClasses(); classes && !classes->IsEmpty())
        linkedLimit = classes->Read(0).endRange;
    if (const ModuleObj::InputList* inputs = setup.module.Inputs()) {
        mInputHandles.reserve(inputs->size());
        for (const CompleteObjectHandle& input : *inputs) {
            // The handle is pushed after this test, so the list's size is the index of the current
            // input. With a limit of 2 and handles 0x10, 0, 0x12, only the first counts: the
            // second is zero and the third is past the limit. All three handles are kept.
            if (mInputHandles.size() < linkedLimit && input.Handle() != 0) ++mLinkedInputCount;
            mInputHandles.push_back(input.Handle());
        }
    }

    const BoundedObj* depthRegister = nullptr;
    // The depth is checked before the linked inputs, so a bad depth register throws even for a
    // recorder that would end up disabled.
    mDepth = ReadDepth(setup.module, setup.tree, depthRegister);
    if (mDepth == 0) throw ZMXmsg("Log Depth register can not have zero value.");
    // Without linked inputs a data or waveform recorder stays disabled, with an empty ring and no
    // depth register in its tree. An event recorder needs no inputs and goes on.
    if (mLinkedInputCount == 0 && setup.logRegister.ClassId() != kEventLogRegisterClass) return;

    mObjects.Insert(depthRegister->Clone());
    mEnabled = true;
    ResetRing();
}

BufRecorder::~BufRecorder() = default;

bool BufRecorder::AppendValue(double, const NUVType*, int64_t, uint32_t)
{
    throw ZMXmsg("Not supported type of record value");
}

bool BufRecorder::AppendValues(double, const ValueList&, int64_t, uint32_t)
{
    throw ZMXmsg("Not supported type of record value");
}

void BufRecorder::Clear()
{
    mAuxChannels.clear();
    // The file may still hold the records dropped here, so adding to it would not be enough.
    mRewrite = true;
    ResetRing();
}

ZMString BufRecorder::GetDirectory()
{
    // For log directory "logs/", name KV6240 and device 7 this gives "logs/KV6240.7/". The handle
    // is not part of it, so recorders of one device share the folder and their file names tell
    // them apart.
    const ZMString directory = mLogDirectory + mName + "." + ZMString(std::to_string(mDeviceId)) + "/";
    // Only this level can be missing: the log directory is made with its parents.
    ::mkdir(directory.c_str(), 0777);
    return directory;
}

void BufRecorder::PrepareRangeRead(uint32_t, uint32_t) {}

ZMString BufRecorder::GetFilePath()
{
    // Asking for the path also creates the folder when it is missing, through GetDirectory.
    return GetDirectory() + RecorderName() + ".teq";
}

void BufRecorder::SetLastKnownPosition(int64_t position)
{
    mLastKnownPosition = position;
    mPositionChanged = true;
}

bool BufRecorder::HoldsRecord(uint32_t recordNumber) const
{
    // Depth 0 must be ruled out before the modulo, and the size test turns away a disabled
    // recorder, whose ring is empty.
    if (mDepth == 0 || mRing.size() != mDepth) return false;
    const LogRecord& slot = mRing[recordNumber % mDepth];
    // With depth 10, records 3 and 13 share slot 3. Once 13 is stored, only this number comparison
    // tells that 3 is gone.
    return slot.valid && slot.recordNumber == recordNumber;
}

void BufRecorder::ResetRing()
{
    mRing.assign(mDepth, LogRecord{});
}

BufRecorder::LogRecord& BufRecorder::AppendToRing(double timeStamp, bool releasable, int64_t auxValue,
                                                  uint32_t auxChannel)
{
    LogRecord& slot = SlotOf(mNextRecordNumber);
    // Starting from a blank slot drops the reference to the record that lay here `depth` numbers
    // ago and marks the new one as unsaved.
    slot = LogRecord{};
    slot.valid = true;
    slot.releasable = releasable;
    slot.timeStamp = timeStamp;
    slot.recordNumber = mNextRecordNumber;
    mRecordsAppended = true;
    if (auxValue != 0 && auxChannel != 0) AuxAdd(auxValue, auxChannel);
    // The number advances last, so the returned slot holds record mNextRecordNumber - 1.
    ++mNextRecordNumber;
    return slot;
}

void BufRecorder::RaiseNextRecordNumber(uint32_t recordNumber)
{
    // Numbers are never reused: a record read back only ever moves the numbering forward.
    if (recordNumber == 0xFFFFFFFFu) return;
    // With 8 as the next number, record 12 raises it to 13 and record 5 changes nothing. The
    // largest number is turned away above because adding 1 would wrap to 0; it is also what an
    // empty slot carries.
    if (mNextRecordNumber < recordNumber + 1) mNextRecordNumber = recordNumber + 1;
}

void BufRecorder::KeepFileAside(const std::string& path)
{
    const std::string aside = path + ".bad";
    std::rename(path.c_str(), aside.c_str());
}

ZMString BufRecorder::FileFailureText(const char* what, const ZMString& path, int error)
{
    return ZMString(what) + " " + path + ": " + Win32ErrorText(static_cast<uint32_t>(error));
}

void BufRecorder::ReportFailureOnce(uint32_t kind, const ZMString& text)
{
    // The insert fails when the kind is already in the set, so a later failure of that kind stays
    // silent even if its text differs.
    if (!mReportedFailures.insert(kind).second) return;
    // WriteSystemLog never throws; a failure of the log itself is its own business.
    WriteSystemLog(SLMessage("%s: %s", RecorderName().c_str(), text.c_str()), kFailureSeverity, ZMString(),
                   kFailureCode, ZMString(), ZMString());
}

void BufRecorder::ClearFailure(uint32_t kind)
{
    // Erasing a kind that was not reported does nothing, so this can be called after every
    // success.
    mReportedFailures.erase(kind);
}

} // namespace XLTEQ
