// The XML tree files of the event-log and waveform recorders, byte for byte against golden
// files, and read back: the module copy with its auxiliary registers among its outputs, the log
// register (the event log's records as their stored text), the depth register, "AuxValue" and
// "AuxChannel1" holding 16-digit hexadecimal fields.
#include "arraytype.h"
#include "domhelpers.h"
#include "eventlogrecorder.h"
#include "eventtype.h"
#include "numerictypes.h"
#include "recordertestfixture.h"
#include "treefile.h"
#include "waveformlogrecorder.h"
#include "waveformtype.h"

#include <cstdlib>

namespace {

using namespace recordertest;

std::string Golden(const char* name) { return ScratchDir::Read(std::string(ZMT_FIXTURES) + "/logs/" + name); }

class RecorderXmlTest : public RecorderFixture {
protected:
    // The documents are saved indented, without the host's stylesheet.
    void SetUp() override { mSource = ZMTDOMHelpers::SetStylesheetDirectorySource(nullptr); }
    void TearDown() override { ZMTDOMHelpers::SetStylesheetDirectorySource(mSource); }

    NUVType* Event(uint32_t code)
    {
        MemoryBlob* b = &mBlob;
        return new (b) EventType(b, new (b) UnsignedType(b, 1), new (b) UnsignedType(b, code),
                                 new (b) UnsignedType(b, 0x3001), new (b) Float64Type(b, 230.5),
                                 new (b) UnsignedType(b, 0x3002), new (b) SignedType(b, -1));
    }

    // Compares the written file with the golden one; ZMT_WRITE_GOLDEN=1 writes it instead.
    static void ExpectGolden(const std::string& written, const char* name)
    {
        if (const char* write = std::getenv("ZMT_WRITE_GOLDEN"); write && std::string(write) == "1") {
            std::ofstream(std::string(ZMT_FIXTURES) + "/logs/" + name, std::ios::binary) << written;
            return;
        }
        EXPECT_EQ(written, Golden(name));
    }

    // The register's value text in a tree file, or empty.
    static std::string ValueText(const std::string& path, uint32_t handle)
    {
        std::unique_ptr<ObjList> tree = LoadTreeFile(ZMString(path.c_str()));
        const auto* reg = tree ? dynamic_cast<const RegisterObj*>(tree->Find(handle)) : nullptr;
        return reg && reg->ValueText() ? reg->ValueText()->str() : std::string();
    }

    ZMTDOMHelpers::StylesheetDirectorySource mSource;
    RegisteredMemoryBlob mBlob{4096};
};

TEST_F(RecorderXmlTest, EventLogFileIsTheGoldenFileAndReadsBack)
{
    const TreeSpec spec{.moduleClass = 511, .registerClass = XLTEQ::BufRecorder::kEventLogRegisterClass, .depth = 3,
                        .inputs = {0x3001}};
    {
        IRefPtr<XLTEQ::EventLogRecorder> recorder = Start<XLTEQ::EventLogRecorder>(spec);
        ASSERT_TRUE(recorder->AppendValue(1718100000.5, Event(4), 0x11, 1));
        ASSERT_TRUE(recorder->AppendValue(1718100060.25, Event(5), 0x22, 1));
        recorder->SetLastKnownPosition(0x42);
        recorder->Save();
        ExpectGolden(ScratchDir::Read(recorder->FileName().str()), "eventlog_golden.teq");
    }
    const std::string path = DeviceFolder() + "KV6240.7.0x00002010.teq";
    EXPECT_EQ(ValueText(path, 0x1001), "\n\t\n\t\t\"0000000000000042\"");
    EXPECT_EQ(ValueText(path, 0x0FFF), "\n\t\n\t\t\"00000000000000110000000000000022\"");

    // The golden file alone gives the records, the channel and the position back.
    std::filesystem::remove(path);
    mDir.Write("KV6240.7/KV6240.7.0x00002010.teq", Golden("eventlog_golden.teq"));
    IRefPtr<XLTEQ::EventLogRecorder> restarted = Start<XLTEQ::EventLogRecorder>(spec);
    EXPECT_EQ(ReadRecords(*restarted, 0, 9).Numbers(), (std::vector<uint32_t>{0, 1}));
    EXPECT_TRUE(restarted->AuxContains(0x22, 1));
    EXPECT_EQ(restarted->LastKnownPosition(), 0x42);
}

TEST_F(RecorderXmlTest, WaveformMetaDataIsTheGoldenFileAndReadsBack)
{
    const TreeSpec spec{.moduleClass = XLTEQ::BufRecorder::kWaveformRecorderModuleClass, .depth = 2,
                        .inputs = {0x3001}};
    const std::string folder = DeviceFolder() + "KV6240.7.0x00002010/";
    {
        IRefPtr<XLTEQ::WaveformLogRecorder> recorder = Start<XLTEQ::WaveformLogRecorder>(spec);
        MemoryBlob* b = &mBlob;
        auto* samples = new (b) Sint16Array(b, 2);
        ASSERT_TRUE(recorder->AppendValue(
            5, new (b) WaveformType(b, new (b) Float64Type(b, 1), new (b) Float64Type(b, 2), new (b) Float64Type(b, 3),
                                    new (b) Float64Type(b, 4), samples),
            0x33, 2));
        recorder->SetLastKnownPosition(0x42);
        recorder->Save();
        ExpectGolden(ScratchDir::Read(recorder->MetaDataFileName().str()), "waveform_golden_metadata.teq");
    }
    // The log register carries no value in the metadata.
    EXPECT_EQ(ValueText(folder + "KV6240.7.0x00002010.teq", 0x1001), "\n\t\n\t\t\"0000000000000042\"");
    EXPECT_EQ(ValueText(folder + "KV6240.7.0x00002010.teq", 0x0FFE), "\n\t\n\t\t\"0000000000000033\"");

    mDir.Write("KV6240.7/KV6240.7.0x00002010/KV6240.7.0x00002010.teq", Golden("waveform_golden_metadata.teq"));
    IRefPtr<XLTEQ::WaveformLogRecorder> restarted = Start<XLTEQ::WaveformLogRecorder>(spec);
    EXPECT_EQ(ReadRecords(*restarted, 0, 9).Numbers(), (std::vector<uint32_t>{0}));
    EXPECT_TRUE(restarted->AuxContains(0x33, 2));
}

}  // namespace
