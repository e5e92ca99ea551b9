// XLTEQ::BufRecorder: the abstract ring-buffer recorder of one device log register. It keeps the
// register's last `depth` records in memory under a running record number, serves range reads,
// keeps the auxiliary channels (64-bit values the appenders use to recognise device records
// already logged) and the last known position of the device log, and knows where its files lie.
//
// The data, event and waveform recorders derive from it and supply saving, restoring and the
// reading of one record. Every operation runs under the recorder's lock, which the log buffer
// takes; the recorder itself takes no lock.
#pragma once

#include "critsect.h"
#include "logkey.h"
#include "objlist.h"
#include "refbase.h"
#include "zmstring.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class BoundedObj;
class LogRecordType;
class MemoryBlob;
class ModuleObj;
class NUVType;
class RegisterObj;
class TreeReader;

namespace XLTEQ {

class BufRecorder : public RefBase {
public:
    // Class ids the factory and the log buffer tell recorders apart by.
    static constexpr uint32_t kLogRegisterClass = 30;
    static constexpr uint32_t kEventLogRegisterClass = 31;
    static constexpr uint32_t kStringRegisterClass = 47;
    static constexpr uint32_t kWaveformRecorderModuleClass = 536;
    static constexpr uint32_t kDataRecorderModuleClass = 537;
    // The most ring slots a recorder has.
    static constexpr uint32_t kMaxDepth = 1000;
    // The most records one range read returns.
    static constexpr int32_t kMaxRecordsPerRead = 30;
    // Handles of the auxiliary registers in the recorder's tree: "AuxValue" (the last known
    // position) and "AuxChannel<c>" at kAuxValueHandle - 1 - (c - 1) = 0x1000 - c.
    static constexpr uint32_t kAuxValueHandle = 0x1001;
    static constexpr uint32_t kAuxChannelBaseHandle = 0x1000;
    // Channels 1 to kMaxRestoredAuxChannel come back from a recorder's tree.
    static constexpr uint32_t kMaxRestoredAuxChannel = 49;

    // One ring slot.
    struct LogRecord {
        // The slot's record is in the recorder's file.
        bool saved = false;
        // The slot holds a record.
        bool valid = false;
        // The record object may be dropped from memory once saved (cleared by an append of the
        // data and waveform recorders, set again when the record is read).
        bool releasable = true;
        double timeStamp = 0;
        uint32_t recordNumber = 0xFFFFFFFFu;
        // The record value (event recorder); lives in the subclass's blob.
        NUVType* value = nullptr;
        // DataRecord or WaveformRecord of the subclass.
        IRefPtr<RefBase> recordObject;
    };

    // The values of one auxiliary channel, oldest first.
    class AuxVector : public RefBase {
    public:
        explicit AuxVector(size_t capacity = 11) { values.reserve(capacity); }
        std::vector<int64_t> values;
    };
    // Channel number to its values, iterated in ascending channel order.
    using AuxChannels = std::map<uint32_t, IRefPtr<AuxVector>>;
    // The input values of one data record, one per linked input; null for a missing value.
    using ValueList = std::vector<const NUVType*>;

    // What every kind's constructor takes: the device's tree, the owning module and the log
    // register found in it, the translator name, the device id, the saved next record number
    // and the log directory (ending with "/"). Each kind's constructor has the form
    // `explicit SomeRecorder(const BufRecorder::Setup& setup)` and passes setup on to the base.
    struct Setup {
        const TreeReader& tree;
        const ModuleObj& module;
        const RegisterObj& logRegister;
        ZMString name;
        uint32_t deviceId;
        uint32_t savedNextRecordNumber;
        ZMString logDirectory;
    };

    // The factory: builds the recorder for the log register `handle` of `tree`, or null when the
    // register gets none (not a register, its parent not a module, or a combination of register
    // and module classes that records nothing). An enabled recorder has been restored from its
    // file (or cleared when that failed) when it is returned; a disabled one is returned too,
    // and the log buffer drops it. The depth checks throw ZMXmsg (see ReadDepth, and "Log Depth
    // register can not have zero value.").
    static IRefPtr<BufRecorder> Create(const TreeReader& tree, const ZMString& name, uint32_t deviceId,
                                       uint32_t handle, uint32_t savedNextRecordNumber,
                                       const ZMString& logDirectory);
    // The same with another constructor of the kinds (tests supply recorders of their own).
    enum class Kind { None, DataLog, EventLog, WaveformLog };
    using Constructor = BufRecorder* (*)(Kind kind, const Setup& setup);
    static IRefPtr<BufRecorder> Create(const TreeReader& tree, const ZMString& name, uint32_t deviceId,
                                       uint32_t handle, uint32_t savedNextRecordNumber,
                                       const ZMString& logDirectory, Constructor construct);
    // The kind of recorder the factory builds for a register class and its module's class.
    static Kind KindOf(uint32_t registerClass, uint32_t moduleClass);
    // The recorder of that kind, constructed (not yet restored); null for a kind that is not
    // available. Defined beside the kinds' headers (recorderfactory.cpp).
    static BufRecorder* Construct(Kind kind, const Setup& setup);

    // name "." device id in decimal ".0x" handle as 8 lower-case hexadecimal digits, e.g.
    // KV6240.7.0x00001000.
    static ZMString FormatRecorderName(const ZMString& name, uint32_t deviceId, uint32_t handle);

    // The depth: the value of the module's first setup register, which must be a BoundedObj in
    // the tree. Throws ZMXmsg "Required log setup registers missing.", "Log depth register
    // missing from tree.", "Log depth register not BoundedObj type." or "Depth register value
    // too large" (above 1000 as unsigned). A register without a value gives 0.
    static uint32_t ReadDepth(const ModuleObj& module, const TreeReader& tree, const BoundedObj*& depthRegister);

    ~BufRecorder() override;
    BufRecorder(const BufRecorder&) = delete;
    BufRecorder& operator=(const BufRecorder&) = delete;

    // ---- The operations each kind of recorder supplies --------------------------------------
    // Appends one record value; true when it was stored. The base throws ZMXmsg "Not supported
    // type of record value".
    virtual bool AppendValue(double timeStamp, const NUVType* value, int64_t auxValue, uint32_t auxChannel);
    // Appends one record made of the list of input values; the base throws as AppendValue.
    virtual bool AppendValues(double timeStamp, const ValueList& values, int64_t auxValue, uint32_t auxChannel);
    // Writes what changed since the last save to the recorder's files and clears the change
    // flags it wrote; throws ZMXmsg when a file cannot be written (the flags then stay set).
    virtual void Save() = 0;
    // Reads the recorder's files into the ring; false when they are missing or do not match
    // the recorder's configuration (a mismatching file is set aside with KeepFileAside).
    virtual bool Restore() = 0;
    // Drops every record and auxiliary channel and sets the rewrite flag; the numbering goes
    // on where it was.
    virtual void Clear();
    // The record with that number built in blob, or null when the ring does not hold it.
    virtual LogRecordType* GetRecord(uint32_t recordNumber, MemoryBlob* blob) = 0;
    // Drops the record objects of slots that are saved and releasable (those kinds that reload
    // records from their files).
    virtual void ReleaseSavedRecords() = 0;
    // The folder of the recorder's files: the log directory, name "." device id "/"; created
    // (one level) when missing.
    virtual ZMString GetDirectory();
    // Called once by GetLogs before it reads the records first..last (first <= last), so that a
    // kind that dropped record objects can reload all it needs with one read of its file. The
    // base does nothing.
    virtual void PrepareRangeRead(uint32_t first, uint32_t last);

    // ---- Reads and channels -----------------------------------------------------------------
    // The range read behind Register_read_value, built in the argument's blob: at most 30
    // records, stopping after a waveform; ExceptionType code 3 "Wrong Data Type" for a
    // non-range argument, code 5 "Not Available" when nothing is in range.
    NUVType* GetLogs(const NUVType& argument);
    // An UnsignedType of the next record number, in blob.
    NUVType* GetPositionValue(MemoryBlob* blob) const;
    // False for value 0, channel 0 or depth 0; else whether the channel holds the value.
    bool AuxContains(int64_t value, uint32_t channel) const;
    // Appends the value to the channel (created on first use, which sets the rewrite flag) and
    // keeps its last `depth` values; nothing for value 0, channel 0 or depth 0.
    void AuxAdd(int64_t value, uint32_t channel);
    // GetDirectory, then FormatRecorderName and ".teq".
    ZMString GetFilePath();

    // Renames a file that does not match what reads it to "<path>.bad" (replacing an older
    // one), so a later save does not overwrite what an operator may want back.
    static void KeepFileAside(const std::string& path);

    // Writes a failure of this recorder to the system log once per kind of failure, until
    // ClearFailure(kind) says that kind works again. Kinds from 0x80000000 on are the log
    // buffer's.
    void ReportFailureOnce(uint32_t kind, const ZMString& text);
    void ClearFailure(uint32_t kind);
    // "<what> <path>: <the error's system text>", the form of every file failure report.
    static ZMString FileFailureText(const char* what, const ZMString& path, int error);

    // ---- State ------------------------------------------------------------------------------
    CriticalSectionDR& Lock() { return mLock; }
    LogKey Key() const { return mKey; }
    const ZMString& Name() const { return mName; }
    uint32_t DeviceId() const { return mDeviceId; }
    uint32_t RegisterHandle() const { return mRegisterHandle; }
    uint32_t ModuleHandle() const { return mModuleHandle; }
    ZMString RecorderName() const { return FormatRecorderName(mName, mDeviceId, mRegisterHandle); }
    bool IsEnabled() const { return mEnabled; }
    uint32_t Depth() const { return mDepth; }
    uint32_t NextRecordNumber() const { return mNextRecordNumber; }
    int64_t LastKnownPosition() const { return mLastKnownPosition; }
    // Stores the position and sets the position-changed flag.
    void SetLastKnownPosition(int64_t position);
    const std::vector<uint32_t>& InputHandles() const { return mInputHandles; }
    uint32_t LinkedInputCount() const { return mLinkedInputCount; }
    const AuxChannels& Channels() const { return mAuxChannels; }
    const std::vector<LogRecord>& Ring() const { return mRing; }
    // The log directory the recorder was created in (ends with "/").
    const ZMString& LogDirectory() const { return mLogDirectory; }
    // True when any change flag is set: the next save has something to write.
    bool HasUnsavedChanges() const
    {
        return mRewrite || mPositionChanged || mRecordsAppended || mAuxValuesChanged;
    }

protected:
    // The common construction: the recorder's own tree (module copy, a register object for the
    // log register, and, when enabled, the depth register copy), the input handles and the
    // depth; the ring is built only when the recorder is enabled.
    explicit BufRecorder(const Setup& setup);

    // The slot that record number r lies in.
    LogRecord& SlotOf(uint32_t recordNumber) { return mRing[recordNumber % mDepth]; }
    // True when the slot of r is valid and holds record r.
    bool HoldsRecord(uint32_t recordNumber) const;
    // Replaces the ring by depth empty slots.
    void ResetRing();
    // Raises the next record number to r + 1 unless it is already larger.
    void RaiseNextRecordNumber(uint32_t recordNumber);
    // An append's common part: the slot of the next record number becomes a new unsaved record
    // (`releasable` as the kind keeps it), the auxiliary value goes to its channel, and the
    // number advances. Returns the slot, for the kind to store its record in.
    LogRecord& AppendToRing(double timeStamp, bool releasable, int64_t auxValue, uint32_t auxChannel);

    // ---- For the kinds that keep their state in an XML tree (event, waveform) --------------
    // The module copy in the recorder's tree, or null.
    ModuleObj* ModuleCopy() const;
    // The register object for the log register in the recorder's tree, or null.
    RegisterObj* LogRegisterCopy() const;
    // The "AuxValue" register (channel 0) or "AuxChannel<c>" register of the module copy,
    // created as a String_Register and listed among the module copy's outputs on first use.
    RegisterObj* CreateAuxRegister(ModuleObj& moduleCopy, uint32_t channel);
    // Sets "AuxValue" to the encoded last known position and each channel's register to its
    // encoded values (character arrays built in blob).
    void WriteAuxRegisters(MemoryBlob* blob);
    // Removes the value texts that WriteAuxRegisters set.
    void ClearAuxRegisterValues();
    // Channels 1 to 49 from the registers of a restored tree (at most depth values each), then
    // the last known position from its "AuxValue" register.
    void RestoreAuxChannels(const TreeReader& restored);
    // Each value as 16 lower-case hexadecimal digits, concatenated.
    static ZMString EncodeAuxValues(const int64_t* values, size_t count);
    // The 16-digit fields of text, at most capacity of them; a text shorter than 16 gives none.
    static std::vector<int64_t> DecodeAuxValues(const ZMString& text, size_t capacity);

    // ---- For every kind ---------------------------------------------------------------------

    // The recorder's own tree; it carries the name of the device's tree.
    ObjList mObjects;
    std::vector<LogRecord> mRing;
    AuxChannels mAuxChannels;
    // The whole file must be written again.
    bool mRewrite = false;
    bool mPositionChanged = false;
    bool mRecordsAppended = false;
    bool mAuxValuesChanged = false;
    uint32_t mNextRecordNumber = 0;
    int64_t mLastKnownPosition = 0;

private:
    CriticalSectionDR mLock;
    ZMString mLogDirectory;
    LogKey mKey;
    ZMString mName;
    uint32_t mDeviceId;
    uint32_t mRegisterHandle;
    uint32_t mModuleHandle;
    std::vector<uint32_t> mInputHandles;
    uint32_t mLinkedInputCount = 0;
    bool mEnabled = false;
    uint32_t mDepth = 0;
    std::set<uint32_t> mReportedFailures;
};

} // namespace XLTEQ
