// What the log tests share: a device tree holding data-recorder, waveform-recorder and
// event-log modules with their log and depth registers, and a recorder kept in memory (a test
// kind of BufRecorder) that counts its saves and can be told to fail them.
#pragma once

#include "arrayregisterobj.h"
#include "boundedobj.h"
#include "bufrecorder.h"
#include "logrecordtype.h"
#include "memoryblob.h"
#include "moduleobj.h"
#include "numerictypes.h"
#include "objlist.h"
#include "registerobj.h"
#include "translationtree.h"
#include "zmxmsg.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace logtesting {

// One log register of the test tree, with its module and depth register.
struct LogSpec {
    uint32_t registerHandle;
    uint32_t registerClass;   // 30 or 31
    uint32_t moduleClass;     // 537, 536 or another
    const char* depthText;    // value text of the depth register, null for none
    uint32_t linkedInputs;    // linked inputs among the module's two
};

// The data log the crash-loop test appends to: depth 50, both inputs linked.
inline constexpr LogSpec kCrashLog{0x2000, 30, 537, "50u", 2};

// Handles: module = register + 1, depth register = register + 2, inputs 0x7000 and 0x7001.
inline void AddLog(ObjList& tree, const LogSpec& spec)
{
    const uint32_t module = spec.registerHandle + 1;
    const uint32_t depth = spec.registerHandle + 2;
    auto inputs = std::make_unique<TEQObjFields::InputList>();
    inputs->emplace_back(spec.linkedInputs > 0 ? 0x7000u : 0u);
    inputs->emplace_back(spec.linkedInputs > 1 ? 0x7001u : 0u);
    auto classes = std::make_unique<InputClassesList>();
    classes->Append({1, 2, 1, 23});
    tree.Insert(std::make_unique<ModuleObj>(TEQObjFields{
        .handle = module, .classId = spec.moduleClass, .parentHandle = 1, .name = ZMString("Recorder"),
        .inputClasses = std::move(classes), .inputs = std::move(inputs),
        .outputs = std::make_unique<TEQObjFields::HandleList>(TEQObjFields::HandleList{spec.registerHandle}),
        .setups = std::make_unique<TEQObjFields::HandleList>(TEQObjFields::HandleList{depth})}));
    tree.Insert(std::make_unique<BoundedObj>(TEQObjFields{
        .handle = depth, .classId = 25, .parentHandle = module, .name = ZMString("Depth"),
        .valueText = spec.depthText ? std::make_unique<ZMString>(spec.depthText) : nullptr,
        .bounds = std::make_unique<TEQObjFields::BoundList>(TEQObjFields::BoundList{1, 2000})}));
    TEQObjFields reg{.handle = spec.registerHandle, .classId = spec.registerClass, .parentHandle = module,
                     .name = ZMString("Log"), .comment = std::make_unique<ZMString>("log register")};
    if (spec.registerClass == 31) tree.Insert(std::make_unique<EventLogRegisterObj>(std::move(reg)));
    else tree.Insert(std::make_unique<LogRegisterObj>(std::move(reg)));
}

inline IRefPtr<TranslationTree> MakeTree(const std::vector<LogSpec>& logs)
{
    RefPtr<ObjList> tree(new ObjList());
    tree->SetName("device tree");
    for (const LogSpec& spec : logs) AddLog(*tree, spec);
    return IRefPtr<TranslationTree>(new TranslationTree(tree));
}

// A recorder of the test kind: keeps each appended value as a number, saves nothing but counts
// its saves, and fails them while told to.
class MemoryRecorder : public XLTEQ::BufRecorder {
public:
    explicit MemoryRecorder(const Setup& setup) : BufRecorder(setup) { ++sCreated; }

    bool AppendValue(double timeStamp, const NUVType* value, int64_t auxValue, uint32_t auxChannel) override
    {
        const auto* number = dynamic_cast<const UnsignedType*>(value);
        if (!number) throw ZMXmsg("Not supported type of record value");
        LogRecord& slot = SlotOf(mNextRecordNumber);
        slot = LogRecord{};
        slot.valid = true;
        slot.timeStamp = timeStamp;
        slot.recordNumber = mNextRecordNumber;
        slot.recordObject = new Number(number->AsUnsignedLong());
        mRecordsAppended = true;
        if (auxValue != 0 && auxChannel != 0) AuxAdd(auxValue, auxChannel);
        ++mNextRecordNumber;
        return true;
    }
    void Save() override
    {
        ++saves;
        if (failSaves.load()) throw ZMXmsg("disk on fire");
        for (LogRecord& slot : mRing) slot.saved = slot.valid;
        mRewrite = mPositionChanged = mRecordsAppended = mAuxValuesChanged = false;
    }
    bool Restore() override { return restoreResult; }
    LogRecordType* GetRecord(uint32_t recordNumber, MemoryBlob* blob) override
    {
        if (!HoldsRecord(recordNumber)) return nullptr;
        const LogRecord& slot = SlotOf(recordNumber);
        auto* number = dynamic_cast<Number*>(slot.recordObject.get());
        if (!number) return nullptr;
        auto* record = new (blob) LogRecordType(blob);
        record->SetRecordNumber(recordNumber);
        record->SetTime(*new (blob) Float64Type(blob, slot.timeStamp));
        record->AddValues(new (blob) UnsignedType(blob, number->value));
        return record;
    }
    void ReleaseSavedRecords() override {}

    // Exposed for the tests of the base's helpers.
    using BufRecorder::ClearAuxRegisterValues;
    using BufRecorder::CreateAuxRegister;
    using BufRecorder::DecodeAuxValues;
    using BufRecorder::EncodeAuxValues;
    using BufRecorder::ModuleCopy;
    using BufRecorder::RestoreAuxChannels;
    using BufRecorder::WriteAuxRegisters;
    const ObjList& Objects() const { return mObjects; }
    bool RewriteFlag() const { return mRewrite; }

    std::atomic<int> saves{0};
    static inline std::atomic<bool> failSaves{false};
    static inline bool restoreResult = false;
    static inline std::atomic<int> sCreated{0};

private:
    struct Number : RefBase {
        explicit Number(uint32_t v) : value(v) {}
        uint32_t value;
    };
};

inline XLTEQ::BufRecorder* ConstructMemoryRecorder(XLTEQ::BufRecorder::Kind kind, const XLTEQ::BufRecorder::Setup& setup)
{
    if (kind == XLTEQ::BufRecorder::Kind::None) return nullptr;
    return new MemoryRecorder(setup);
}

} // namespace logtesting
