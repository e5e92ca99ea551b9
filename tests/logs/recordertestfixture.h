// The device trees the recorder tests run on, and the reads they check recorders with. Each
// tree holds one module with its log register and depth register; the recorder is built by the
// factory over a scratch log directory, as the log buffer builds it.
#pragma once

#include "../foundation/scratchdir.h"
#include "boundedobj.h"
#include "bufrecorder.h"
#include "logrecordtype.h"
#include "memoryblob.h"
#include "moduleobj.h"
#include "nuvstrucarray.h"
#include "nuvtypecontainer.h"
#include "objlist.h"
#include "pairtypes.h"
#include "registerobj.h"
#include "treereader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace recordertest {

constexpr uint32_t kDevice = 7;
constexpr uint32_t kModule = 0x2000;
constexpr uint32_t kLogRegister = 0x2010;
constexpr uint32_t kDepthRegister = 0x2020;

struct TreeSpec {
    uint32_t moduleClass = XLTEQ::BufRecorder::kDataRecorderModuleClass;
    uint32_t registerClass = XLTEQ::BufRecorder::kLogRegisterClass;
    uint32_t depth = 3;
    // The handles the module's inputs are linked to, 0 for an unlinked one; all lie in the first
    // input-class range.
    std::vector<uint32_t> inputs{0x3001, 0, 0x3003};
};

// The device's tree as the request path shares it.
class DeviceTree {
public:
    explicit DeviceTree(const TreeSpec& spec) : mObjects(new ObjList)
    {
        mObjects->SetName("plant.KV6240_A");
        auto classes = std::make_unique<InputClassesList>();
        classes->Append({1, static_cast<uint32_t>(spec.inputs.size()), 1, 23});
        auto inputs = std::make_unique<TEQObjFields::InputList>();
        for (const uint32_t handle : spec.inputs) inputs->emplace_back(handle);
        mObjects->Insert(std::make_unique<ModuleObj>(
            TEQObjFields{.handle = kModule, .classId = spec.moduleClass, .parentHandle = 0x6001,
                         .name = ZMString("Recorder"), .inputClasses = std::move(classes), .inputs = std::move(inputs),
                         .outputs = std::make_unique<TEQObjFields::HandleList>(TEQObjFields::HandleList{kLogRegister}),
                         .setups = std::make_unique<TEQObjFields::HandleList>(TEQObjFields::HandleList{kDepthRegister})}));
        mObjects->Insert(std::make_unique<RegisterObj>(TEQObjFields{
            .handle = kLogRegister, .classId = spec.registerClass, .parentHandle = kModule, .name = ZMString("Log")}));
        mObjects->Insert(std::make_unique<BoundedObj>(
            TEQObjFields{.handle = kDepthRegister, .classId = 25, .parentHandle = kModule, .name = ZMString("Depth"),
                         .valueText = std::make_unique<ZMString>(std::to_string(spec.depth).c_str())}));
        mReader = std::make_unique<TreeReader>(mObjects);
    }
    const TreeReader& Reader() const { return *mReader; }

private:
    RefPtr<ObjList> mObjects;
    std::unique_ptr<TreeReader> mReader;
};

// A scratch log directory and the recorders built in it, as a process start builds them.
class RecorderFiles {
public:
    std::string LogDirectory() const { return mDir.Path() + "/"; }
    // The folder of the device's recorders.
    std::string DeviceFolder() const { return LogDirectory() + "KV6240.7/"; }

    // The recorder of the tree's log register, restored from what the directory holds.
    IRefPtr<XLTEQ::BufRecorder> StartAny(const TreeSpec& spec, uint32_t savedNextRecordNumber = 0)
    {
        const DeviceTree tree(spec);
        return XLTEQ::BufRecorder::Create(tree.Reader(), "KV6240", kDevice, kLogRegister, savedNextRecordNumber,
                                          ZMString(LogDirectory().c_str()));
    }
    template <class Recorder>
    IRefPtr<Recorder> Start(const TreeSpec& spec, uint32_t savedNextRecordNumber = 0)
    {
        IRefPtr<XLTEQ::BufRecorder> recorder = StartAny(spec, savedNextRecordNumber);
        auto* typed = dynamic_cast<Recorder*>(recorder.get());
        EXPECT_NE(typed, nullptr);
        return IRefPtr<Recorder>(typed);
    }

    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }

    ScratchDir mDir;
};

class RecorderFixture : public ::testing::Test, public RecorderFiles {};

// The records of a range read, or none for an exception result.
struct ReadRecords {
    RegisteredMemoryBlob blob{4096};
    const NUVStrucArray<LogRecordType>* records = nullptr;

    ReadRecords(XLTEQ::BufRecorder& recorder, uint32_t first, uint32_t last)
    {
        records = dynamic_cast<const NUVStrucArray<LogRecordType>*>(
            recorder.GetLogs(*new (&blob) RangeType(&blob, first, last)));
    }
    int32_t Count() const { return records ? records->Count() : 0; }
    const LogRecordType& At(int32_t i) const { return *records->Element(static_cast<uint32_t>(i)); }
    std::vector<uint32_t> Numbers() const
    {
        std::vector<uint32_t> numbers;
        for (int32_t i = 0; i < Count(); ++i) numbers.push_back(At(i).RecordNumber());
        return numbers;
    }
};

}  // namespace recordertest
