// XLTEQ::BufRecorder through a recorder kept in memory: the factory's choice and depth checks,
// the range read, the auxiliary channels and their registers, Clear, and the recorder names.
#include "logtesting.h"

#include "exceptiontype.h"
#include "moduleobj.h"
#include "nuvstrucarray.h"
#include "pairtypes.h"
#include "scratchdir.h"
#include "treereader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

using logtesting::ConstructMemoryRecorder;
using logtesting::LogSpec;
using logtesting::MemoryRecorder;
using XLTEQ::BufRecorder;

constexpr uint32_t kLog = 0x2000;

class BufRecorderTest : public ::testing::Test {
protected:
    IRefPtr<BufRecorder> Make(const LogSpec& spec, uint32_t saved = 0)
    {
        tree = logtesting::MakeTree({spec});
        return BufRecorder::Create(*tree, "KV6240", 7, spec.registerHandle, saved, ZMString((dir.Path() + "/").c_str()),
                                   &ConstructMemoryRecorder);
    }
    MemoryRecorder& Filled(uint32_t depth, uint32_t count)
    {
        const std::string text = std::to_string(depth) + "u";
        recorder = Make({kLog, 30, 537, text.c_str(), 1});
        auto& memory = static_cast<MemoryRecorder&>(*recorder);
        RegisteredMemoryBlob scratch(256);
        for (uint32_t i = 0; i < count; ++i)
            memory.AppendValue(100.0 + i, new (&scratch) UnsignedType(&scratch, 1000 + i), 0, 0);
        return memory;
    }
    // The record numbers a range read returns, or the exception's code and text.
    struct ReadResult {
        std::vector<uint32_t> numbers;
        uint32_t code = 0;
        std::string text;
    };
    ReadResult Read(BufRecorder& r, const NUVType& argument)
    {
        ReadResult result;
        NUVType* value = r.GetLogs(argument);
        if (auto* error = dynamic_cast<ExceptionType*>(value)) {
            result.code = dynamic_cast<const NumericType*>(error->Code())->AsUnsignedLong();
            result.text = error->Message()->ToString(0, 0, false).c_str();
            return result;
        }
        auto* records = dynamic_cast<NUVStrucArray<LogRecordType>*>(value);
        EXPECT_NE(records, nullptr);
        if (!records) return result;
        for (int32_t i = 0; i < records->Count(); ++i)
            result.numbers.push_back(static_cast<LogRecordType*>(records->At(i))->RecordNumber());
        return result;
    }
    ReadResult ReadRange(BufRecorder& r, uint32_t first, uint32_t last)
    {
        return Read(r, *new (&blob) RangeType(&blob, first, last));
    }
    static std::vector<uint32_t> Numbers(uint32_t first, uint32_t last)
    {
        std::vector<uint32_t> numbers;
        for (uint32_t r = first; r <= last; ++r) numbers.push_back(r);
        return numbers;
    }

    ScratchDir dir;
    IRefPtr<TranslationTree> tree;
    IRefPtr<BufRecorder> recorder;
    RegisteredMemoryBlob blob{4096};
};

TEST_F(BufRecorderTest, FactoryChoosesByRegisterAndModuleClass)
{
    const struct {
        const char* name;
        LogSpec spec;
        bool made;
        bool enabled;
    } cases[] = {
        {"data log, linked input", {kLog, 30, 537, "10u", 1}, true, true},
        {"data log, no linked input", {kLog, 30, 537, "10u", 0}, true, false},
        {"event log, no linked input", {kLog, 31, 537, "10u", 0}, true, true},
        {"event log under any module", {kLog, 31, 12, "10u", 0}, true, true},
        {"waveform log", {kLog, 30, 536, "10u", 2}, true, true},
        {"log register of another module", {kLog, 30, 538, "10u", 1}, false, false},
        {"not a log register", {kLog, 23, 537, "10u", 1}, false, false},
    };
    for (const auto& c : cases) {
        IRefPtr<BufRecorder> made = Make(c.spec);
        ASSERT_EQ(static_cast<bool>(made), c.made) << c.name;
        if (!made) continue;
        EXPECT_EQ(made->IsEnabled(), c.enabled) << c.name;
        EXPECT_EQ(made->Ring().size(), c.enabled ? 10u : 0u) << c.name;
        EXPECT_EQ(made->Key(), MakeLogKey(7, kLog)) << c.name;
        EXPECT_EQ(made->ModuleHandle(), kLog + 1) << c.name;
        EXPECT_EQ(made->InputHandles(), (std::vector<uint32_t>{c.spec.linkedInputs > 0 ? 0x7000u : 0u,
                                                               c.spec.linkedInputs > 1 ? 0x7001u : 0u}))
            << c.name;
        EXPECT_EQ(made->LinkedInputCount(), c.spec.linkedInputs) << c.name;
    }
    // A handle the tree does not hold, and a parent that is not a module.
    tree = logtesting::MakeTree({{kLog, 30, 537, "10u", 1}});
    const ZMString logs((dir.Path() + "/").c_str());
    EXPECT_FALSE(BufRecorder::Create(*tree, "KV6240", 7, 0x5555, 0, logs, &ConstructMemoryRecorder));
    EXPECT_FALSE(BufRecorder::Create(*tree, "KV6240", 7, kLog + 2, 0, logs, &ConstructMemoryRecorder));
}

TEST_F(BufRecorderTest, DepthChecksGiveTheirMessages)
{
    const struct {
        const char* depthText;
        std::optional<uint32_t> depth;
        const char* message;
    } cases[] = {
        {"1u", 1, nullptr},
        {"1000u", 1000, nullptr},
        {"1001u", std::nullopt, "Depth register value too large"},
        {"2000u", std::nullopt, "Depth register value too large"},
        {"-1", std::nullopt, "Depth register value too large"},
        {"0u", std::nullopt, "Log Depth register can not have zero value."},
        {nullptr, std::nullopt, "Log Depth register can not have zero value."},
    };
    for (const auto& c : cases) {
        const std::string name = c.depthText ? c.depthText : "no value";
        if (c.depth) {
            IRefPtr<BufRecorder> made = Make({kLog, 30, 537, c.depthText, 1});
            ASSERT_TRUE(made) << name;
            EXPECT_EQ(made->Depth(), *c.depth) << name;
            continue;
        }
        try {
            Make({kLog, 30, 537, c.depthText, 1});
            ADD_FAILURE() << name << " was accepted";
        } catch (const ZMXmsg& error) {
            EXPECT_STREQ(error.what(), c.message) << name;
        }
    }
}

TEST_F(BufRecorderTest, DepthRegisterMustBeASetupRegisterOfBoundedClass)
{
    RefPtr<ObjList> objects(new ObjList());
    logtesting::AddLog(*objects, {kLog, 30, 537, "10u", 1});
    TranslationTree withDepth(objects);
    const auto& module = dynamic_cast<const ModuleObj&>(*objects->Find(kLog + 1));
    const BoundedObj* depthRegister = nullptr;
    EXPECT_EQ(BufRecorder::ReadDepth(module, withDepth, depthRegister), 10u);
    EXPECT_EQ(depthRegister, objects->Find(kLog + 2));

    auto expectMessage = [&](const ModuleObj& m, const TreeReader& t, const char* message) {
        try {
            BufRecorder::ReadDepth(m, t, depthRegister);
            ADD_FAILURE() << message;
        } catch (const ZMXmsg& error) {
            EXPECT_STREQ(error.what(), message);
        }
    };
    auto noSetups = std::unique_ptr<ModuleObj>(static_cast<ModuleObj*>(module.Clone().release()));
    noSetups->SetSetups(nullptr);
    expectMessage(*noSetups, withDepth, "Required log setup registers missing.");

    RefPtr<ObjList> without(new ObjList());
    TranslationTree empty(without);
    expectMessage(module, empty, "Log depth register missing from tree.");

    RefPtr<ObjList> plain(new ObjList());
    plain->Insert(std::make_unique<RegisterObj>(
        TEQObjFields{.handle = kLog + 2, .classId = 23, .name = ZMString("Depth"), .valueText = NewText("10u")}));
    TranslationTree plainTree(plain);
    expectMessage(module, plainTree, "Log depth register not BoundedObj type.");
}

TEST_F(BufRecorderTest, RestoreFailureClearsTheRing)
{
    MemoryRecorder::restoreResult = false;
    IRefPtr<BufRecorder> cleared = Make({kLog, 30, 537, "10u", 1}, 42);
    EXPECT_TRUE(static_cast<MemoryRecorder&>(*cleared).RewriteFlag());
    EXPECT_EQ(cleared->NextRecordNumber(), 42u);
    MemoryRecorder::restoreResult = true;
    IRefPtr<BufRecorder> restored = Make({kLog, 30, 537, "10u", 1}, 42);
    EXPECT_FALSE(static_cast<MemoryRecorder&>(*restored).RewriteFlag());
    MemoryRecorder::restoreResult = false;
}

TEST_F(BufRecorderTest, RangeReadsOfDepthTenAfterTwentyFiveRecords)
{
    MemoryRecorder& r = Filled(10, 25);
    const struct {
        const char* name;
        uint32_t first, last;
        std::vector<uint32_t> numbers;
    } cases[] = {
        {"everything held", 0, 100, Numbers(15, 24)},
        {"inside the ring", 17, 19, Numbers(17, 19)},
        {"one record", 24, 24, {24}},
        {"past the newest", 30, 40, {}},
        {"older than the ring", 0, 14, {}},
        {"negative end", 0, 0x80000000u, {}},
        {"end 0xFFFFFFFF", 0, 0xFFFFFFFFu, {}},
        {"start past end", 20, 18, {}},
    };
    for (const auto& c : cases) {
        const ReadResult result = ReadRange(r, c.first, c.last);
        EXPECT_EQ(result.numbers, c.numbers) << c.name;
        if (c.numbers.empty()) {
            EXPECT_EQ(result.code, 5u) << c.name;
            EXPECT_EQ(result.text, "Not Available") << c.name;
        }
    }
    const ReadResult wrong = Read(r, *new (&blob) UnsignedType(&blob, 3));
    EXPECT_EQ(wrong.code, 3u);
    EXPECT_EQ(wrong.text, "Wrong Data Type");
}

TEST_F(BufRecorderTest, RangeReadsStopAtThirtyAndTakeANegativeStartAsZero)
{
    MemoryRecorder& r = Filled(1000, 50);
    EXPECT_EQ(ReadRange(r, 0, 100).numbers, Numbers(0, 29));
    EXPECT_EQ(ReadRange(r, 25, 100).numbers, Numbers(25, 49));
    EXPECT_EQ(ReadRange(r, 0xFFFFFFFFu, 10).numbers, Numbers(0, 10));
    EXPECT_EQ(ReadRange(r, 0x80000000u, 3).numbers, Numbers(0, 3));
}

TEST_F(BufRecorderTest, ClearKeepsTheNumberingAndDropsRecordsAndChannels)
{
    MemoryRecorder& r = Filled(10, 5);
    r.AuxAdd(77, 1);
    r.SetLastKnownPosition(9);
    r.Clear();
    EXPECT_TRUE(r.RewriteFlag());
    EXPECT_TRUE(r.Channels().empty());
    EXPECT_EQ(r.NextRecordNumber(), 5u);
    EXPECT_EQ(r.LastKnownPosition(), 9);
    EXPECT_EQ(ReadRange(r, 0, 100).code, 5u);
    RegisteredMemoryBlob scratch(256);
    r.AppendValue(1, new (&scratch) UnsignedType(&scratch, 1), 0, 0);
    EXPECT_EQ(ReadRange(r, 0, 100).numbers, std::vector<uint32_t>{5});
}

TEST_F(BufRecorderTest, AuxChannelsKeepTheLastDepthValues)
{
    MemoryRecorder& r = Filled(5, 0);
    r.Save();
    for (int64_t v = 1; v <= 6; ++v) r.AuxAdd(v * 100, 3);
    ASSERT_EQ(r.Channels().count(3), 1u);
    EXPECT_EQ(r.Channels().at(3)->values, (std::vector<int64_t>{200, 300, 400, 500, 600}));
    EXPECT_TRUE(r.RewriteFlag());  // a new channel
    EXPECT_FALSE(r.AuxContains(100, 3));
    EXPECT_TRUE(r.AuxContains(600, 3));
    EXPECT_FALSE(r.AuxContains(600, 4));
    // Value 0 and channel 0 are neither stored nor found.
    r.AuxAdd(0, 3);
    r.AuxAdd(5, 0);
    EXPECT_EQ(r.Channels().size(), 1u);
    EXPECT_EQ(r.Channels().at(3)->values.size(), 5u);
    EXPECT_FALSE(r.AuxContains(0, 3));
}

TEST_F(BufRecorderTest, AuxValuesAsSixteenHexDigits)
{
    const int64_t values[] = {1, -1, 0x0123456789ABCDEF};
    const ZMString text = MemoryRecorder::EncodeAuxValues(values, 3);
    EXPECT_STREQ(text.c_str(), "0000000000000001ffffffffffffffff0123456789abcdef");
    EXPECT_EQ(MemoryRecorder::DecodeAuxValues(text, 10), (std::vector<int64_t>{1, -1, 0x0123456789ABCDEF}));
    EXPECT_EQ(MemoryRecorder::DecodeAuxValues(text, 2), (std::vector<int64_t>{1, -1}));
    EXPECT_TRUE(MemoryRecorder::DecodeAuxValues("000000000000001", 10).empty());
    // A trailing part shorter than a field is not a value.
    EXPECT_EQ(MemoryRecorder::DecodeAuxValues("00000000000000ff123", 10), std::vector<int64_t>{255});
}

TEST_F(BufRecorderTest, AuxRegistersCarryTheChannelsThroughTheTree)
{
    MemoryRecorder& r = Filled(4, 0);
    const IRefPtr<BufRecorder> keep = recorder;
    r.SetLastKnownPosition(0x1122334455667788);
    for (int64_t v = 1; v <= 3; ++v) r.AuxAdd(v, 1);
    r.AuxAdd(0x42, 2);
    r.AuxAdd(0x50, 50);
    RegisteredMemoryBlob values(4096);
    r.WriteAuxRegisters(&values);

    const struct {
        uint32_t handle;
        const char* name;
    } registers[] = {{0x1001, "AuxValue"}, {0xFFF, "AuxChannel1"}, {0xFFE, "AuxChannel2"}, {0xFCE, "AuxChannel50"}};
    const ModuleObj* module = r.ModuleCopy();
    ASSERT_NE(module, nullptr);
    for (const auto& reg : registers) {
        const auto* object = dynamic_cast<const RegisterObj*>(r.Objects().Find(reg.handle));
        ASSERT_NE(object, nullptr) << reg.name;
        EXPECT_STREQ(object->Name().c_str(), reg.name);
        EXPECT_EQ(object->ClassId(), 47u) << reg.name;
        EXPECT_EQ(object->ParentHandle(), module->Handle()) << reg.name;
        EXPECT_NE(object->ValueText(), nullptr) << reg.name;
        EXPECT_NE(std::find(module->Outputs()->begin(), module->Outputs()->end(), reg.handle), module->Outputs()->end())
            << reg.name;
    }

    // A restored tree made of copies of those objects gives channels 1 and 2 and the position
    // back; channel 50 is above the channels read back.
    RefPtr<ObjList> copy(new ObjList());
    for (const auto& entry : r.Objects()) copy->Insert(entry.value->Clone());
    TranslationTree restoredTree(copy);
    MemoryRecorder& fresh = Filled(4, 0);
    fresh.RestoreAuxChannels(restoredTree);
    EXPECT_EQ(fresh.LastKnownPosition(), 0x1122334455667788);
    ASSERT_EQ(fresh.Channels().size(), 2u);
    EXPECT_EQ(fresh.Channels().at(1)->values, (std::vector<int64_t>{1, 2, 3}));
    EXPECT_EQ(fresh.Channels().at(2)->values, std::vector<int64_t>{0x42});

    r.ClearAuxRegisterValues();
    for (const auto& reg : registers)
        EXPECT_EQ(dynamic_cast<const RegisterObj*>(r.Objects().Find(reg.handle))->ValueText(), nullptr) << reg.name;
}

TEST(BufRecorderNames, FormatRecorderNameIsNameDeviceAndEightHexDigits)
{
    EXPECT_STREQ(BufRecorder::FormatRecorderName("KV6240", 7, 0x1000).c_str(), "KV6240.7.0x00001000");
    EXPECT_STREQ(BufRecorder::FormatRecorderName("X", 4294967295u, 0xABCDEF01).c_str(), "X.4294967295.0xabcdef01");
}

TEST_F(BufRecorderTest, FilesLieInTheRecorderFolder)
{
    MemoryRecorder& r = Filled(4, 0);
    EXPECT_STREQ(r.GetFilePath().c_str(), (dir.Path() + "/KV6240.7/KV6240.7.0x00002000.teq").c_str());
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() + "/KV6240.7"));
}

} // namespace
