// Requests end to end through ProcessRequest, the function behind the exported Process, with
// the host libraries linked in: the host configuration file names the system-log file and a
// SQLite host database made by the test, whose Translator row 40000 names the meter translator;
// the meter translator's factory seam serves device 1000 by a tree-only translator over the
// KV6240 fixture tree file. A 50-statement program is answered statement by statement with
// the invoker's results, decoded from the reply with the real codec; the echo, no-reply,
// refused and oversize requests each give their reply bytes or status and their log line.
#include "hexbytes.h"
#include "invokerrows.h"
#include "modulestate.h"
#include "platformdefaults.h"
#include "processrequest.h"
#include "programrequests.h"
#include "scriptedhost.h"
#include "testdatabases.h"
#include "treeonlytranslator.h"

#include "hostcomponents.h"
#include "objlist.h"
#include "treefile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace invokerrows;

constexpr uint16_t kTranslatorId = 40000; // above 32767: the ID is a 16-bit pattern
constexpr uint16_t kDevice = 1000;        // the fixture database's KV6240 meter "Feeder 1"
constexpr const char* kModuleName = "TESTMODULE.SO";
constexpr int32_t kCapacity = 65600;
constexpr int32_t kAnyReply = -2; // an expected length: the reply's own (positive) count

// Statements on the objects of the fixture tree: names, labels, classes, values, security
// levels, enumerations and lists, module and manager lists, refusals and an absent handle.
const std::vector<std::string> kProgramRows = {
    "RootClass", "RootName", "RootLabel", "RootWriteLabelCarriesTheArgument", "RootLevelWithoutTableIsZero",
    "RootAllLevelsWithoutTableNotAvailable", "RootParent", "RootIsaItself", "RootUnknownMethod", "AbsentHandle",
    "RegisterValue", "RegisterLabel", "RegisterParent", "RegisterIsaRegister", "RegisterWriteValueRefused",
    "RegisterDefaultLevelOfListedMethod", "RegisterDefaultLevels", "RegisterWithoutValueText", "OwnTableLevel",
    "OwnTableLevels", "Bounds", "BoundedValue", "OnName", "OffName", "OnLabel", "OffLabelFallsBackToOffName",
    "CurrentStateTrue", "Enumerations", "EnumValue", "ActivityDepth", "ProfileLabels", "ProfileNames",
    "ArrayDepth", "LogPosition", "EventLogRollover", "AllowedClasses", "ModuleSetupCounter", "ModuleOwnLevels",
    "ModuleInputHandles", "ModuleInputClasses", "ModuleOutputHandles", "ModuleSetupHandles",
    "ModuleUpdatePeriod", "ModuleInputNames", "ModuleState", "ManagerAggregateSetupCounter",
    "ManagerManagedClass", "ManagerCollectiveState", "ManagerCapacityIsABoolean", "ManagerDefaultLevels",
};

RequestFields Fields()
{
    RequestFields fields;
    fields.translatorId = kTranslatorId;
    fields.deviceId = kDevice;
    return fields;
}

// What one ProcessRequest call gave.
struct Outcome {
    uint8_t result = 0;
    int32_t length = 0;
    std::vector<uint8_t> buffer; // the whole reply buffer after the call
    std::vector<std::string> log; // the system-log lines the call added

    std::span<const uint8_t> Reply() const
    {
        return std::span<const uint8_t>(buffer).first(length > 0 ? static_cast<size_t>(length) : 0);
    }
};

class ProcessEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gScratch = new ScratchFolder("zmt_endtoend");
        UseProjectOdbcDrivers();
        gDatabase = MakeSqliteDatabase(gScratch->Path()).release();
        gDatabase->Execute("INSERT INTO Translator (ID, Name, ProtocolID) VALUES (40000, 'KV6240', 3);"
                           "UPDATE DeviceType SET TranslatorID = 40000 WHERE ID = 1;");
        const std::string config = gScratch->Path() + "/host.ini";
        std::ofstream(config) << "[host]\nlog_source = ZMT.Translator\n"
                              << "[directories]\nbase = " << gScratch->Path() << "\n"
                              << "[log]\nsystem_log_file = system.log\n"
                              << "[database]\nconnection_string = " << gDatabase->ConnectionString() << "\n";
        setenv("ZMT_HOST_CONFIG", config.c_str(), 1);
        // What the module's load-time entry does first.
        gNotes = new std::vector<ZMString>(InstallPlatformDefaults());
        SetModuleName(kModuleName);

        std::unique_ptr<ObjList> tree = LoadTreeFile(ZMString(FixturePath().c_str()));
        if (tree) InstallTreeOnlyEngine(IRefPtr<TranslationTree>(new TranslationTree(RefPtr<ObjList>(tree.release()))), kDevice);
        // The process's first request loads the network model; this host has no password
        // decoding component, so that load reports the Security table once and every later
        // request runs on the loaded model without a report.
        const ScriptedHost firstHost;
        gFirstRequestLog = new std::vector<std::string>(
            Run(firstHost, ProgramRequest(kNuvRequest | kNuvExecute, ProgramOf(RowsNamed(kProgramRows)), Fields()),
                kCapacity)
                .log);
    }
    static void TearDownTestSuite()
    {
        SetMeterTranslatorFactory({});
        SetHostComponents(nullptr);
        unsetenv("ZMT_HOST_CONFIG");
        delete gNotes;
        delete gFirstRequestLog;
        delete gDatabase;
        delete gScratch;
    }

    void SetUp() override { ASSERT_TRUE(gNotes->empty()) << gNotes->front(); }

    static std::vector<std::string> SystemLogLines()
    {
        std::vector<std::string> lines;
        std::ifstream in(gScratch->Path() + "/system.log");
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    // Runs the request with a reply buffer of `capacity` bytes of 0x7E.
    Outcome Process(const std::vector<uint8_t>& request, int32_t capacity = kCapacity)
    {
        return Run(host, request, capacity);
    }

    ScriptedHost host; // no exchange is expected: a tree-only translator needs no device work
    static inline std::vector<std::string>* gFirstRequestLog = nullptr;

private:
    static Outcome Run(const ScriptedHost& host, const std::vector<uint8_t>& request, int32_t capacity)
    {
        const size_t before = SystemLogLines().size();
        Outcome run;
        run.buffer.assign(static_cast<size_t>(capacity), 0x7E);
        run.length = capacity;
        run.result = ProcessRequest(host.Context(), reinterpret_cast<const char*>(request.data()),
                                    static_cast<int32_t>(request.size()), reinterpret_cast<char*>(run.buffer.data()),
                                    &run.length, &ScriptedHost::Callback);
        const std::vector<std::string> lines = SystemLogLines();
        run.log.assign(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
        return run;
    }

    static inline ScratchFolder* gScratch = nullptr;
    static inline TestDatabase* gDatabase = nullptr;
    static inline std::vector<ZMString>* gNotes = nullptr;
};

// The reply header every answered request carries: the request's own DL_Info with host word 1's
// reply bit cleared, and the VSIN header with source and destination exchanged, a reply.
void ExpectReplyHeaders(const ReplyPacket& reply, uint32_t status)
{
    EXPECT_EQ(reply.header.Status(), status);
    EXPECT_EQ(reply.header.TranslatorId(), kTranslatorId);
    EXPECT_EQ(reply.header.DeviceId(), kDevice);
    EXPECT_EQ(reply.header.HostWord1(), 0x0000000Du);
    const VSIN_Header& header = reply.message->Header();
    EXPECT_EQ(header.MessageId(), 1);
    EXPECT_EQ(header.Flags(), 0x20);
    EXPECT_EQ(header.Source(), VSIN_Address(3));
    EXPECT_EQ(header.Destination(), VSIN_Address(2));
}

TEST_F(ProcessEndToEnd, TheFirstRequestReportsOnlyTheMissingPasswordDecoder)
{
    ASSERT_EQ(gFirstRequestLog->size(), 1u);
    EXPECT_NE(gFirstRequestLog->front().find(
                  "An error occurred updating the NOM Security map. Reason: Class not registered"),
              std::string::npos)
        << gFirstRequestLog->front();
}

TEST_F(ProcessEndToEnd, EveryStatementOfAProgramIsAnsweredFromTheDevicesTree)
{
    const std::vector<Row> rows = RowsNamed(kProgramRows);
    ASSERT_EQ(rows.size(), 50u);
    const Outcome run = Process(ProgramRequest(kNuvRequest | kNuvExecute, ProgramOf(rows), Fields()));
    ASSERT_EQ(run.result, 1);
    ASSERT_GT(run.length, 0);
    EXPECT_TRUE(run.log.empty()) << run.log.front();
    EXPECT_TRUE(host.exchanges.empty());

    const ReplyPacket reply = ReadReplyPacket(run.Reply());
    ExpectReplyHeaders(reply, 0);
    const NUV_Message* nuv = reply.Nuv();
    ASSERT_TRUE(nuv);
    EXPECT_EQ(nuv->Actions(), kNuvExecute);
    EXPECT_EQ(nuv->Status(), kNuvGood);
    EXPECT_EQ(nuv->PID(), 7);
    const std::vector<std::string> results = ResultHexes(nuv->ResultBytes());
    ASSERT_EQ(results.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(results[i], Expected(rows[i])) << rows[i].name;
}

// How a request ends: Process's result, the reply length it leaves (kAnyReply: a reply was
// written), the system-log text it adds (none when empty) and what the reply must show.
struct Case {
    const char* name;
    std::function<std::vector<uint8_t>()> request;
    int32_t capacity;
    uint8_t result;
    int32_t length;
    std::string logText;
    std::function<void(const Outcome&)> check;
};

std::vector<uint8_t> FiftyStatements() { return ProgramOf(RowsNamed(kProgramRows)); }

// An echo whose request payload is 65,535 bytes, the most a packet carries: the reply's payload
// is one status byte longer.
std::vector<uint8_t> FullPacketEcho()
{
    const size_t overhead = FramedProgramMessage(kNuvRequest | kNuvEcho, std::vector<uint8_t>(0x8000)).size() - 0x8000;
    std::vector<uint8_t> program(DL_Info::kMaxPayload - overhead);
    for (size_t i = 0; i < program.size(); ++i) program[i] = static_cast<uint8_t>(i * 31);
    return ProgramRequest(kNuvRequest | kNuvEcho, program, Fields());
}

// The wire form of a value that is not a program.
std::vector<uint8_t> NotAProgram()
{
    RegisteredMemoryBlob blob(256);
    return Encode(*U(5)(&blob));
}

// Results of more than the 65,536 bytes of the result buffer: 4,000 labels of 19 characters.
std::vector<uint8_t> OversizeResults()
{
    return ProgramRequest(kNuvRequest | kNuvExecute,
                          EncodeProgram(std::vector<StatementSpec>(4000, StatementSpec{0x1, 3})), Fields());
}

TEST_F(ProcessEndToEnd, EachWayARequestEndsGivesItsReplyAndLogLine)
{
    const std::vector<Case> cases = {
        {"EchoCarriesTheProgramBack",
         [] { return ProgramRequest(kNuvRequest | kNuvEcho, FiftyStatements(), Fields()); }, kCapacity, 1,
         kAnyReply, "",
         [](const Outcome& run) {
             const ReplyPacket reply = ReadReplyPacket(run.Reply());
             ExpectReplyHeaders(reply, 0);
             ASSERT_TRUE(reply.Nuv());
             EXPECT_EQ(reply.Nuv()->Actions(), kNuvEcho);
             EXPECT_EQ(reply.Nuv()->Status(), kNuvGood);
             EXPECT_EQ(HexText(reply.Nuv()->ProgramBytes()), HexText(FiftyStatements()));
             EXPECT_TRUE(reply.Nuv()->ResultBytes().empty());
         }},
        {"NoReplyWritesNothing",
         [] {
             RequestFields fields = Fields();
             fields.flags = DL_InfoFlags::NoReply;
             return ProgramRequest(kNuvRequest | kNuvExecute, FiftyStatements(), fields);
         },
         kCapacity, 1, 0, "",
         [](const Outcome& run) { EXPECT_EQ(run.buffer, std::vector<uint8_t>(kCapacity, 0x7E)); }},
        {"BodyOfNoKnownTypeIsBogus",
         [] {
             RequestFields fields = Fields();
             fields.payload = FramedMessage(Hex("01 63"));
             return BuildRequest(fields);
         },
         kCapacity, 0, kCapacity, "Bogus request", nullptr},
        {"ProgramBytesOfAnotherValueAreNoProgram",
         [] { return ProgramRequest(kNuvRequest | kNuvExecute, NotAProgram(), Fields()); },
         kCapacity, 0, kCapacity, "Invalid TEQ Program", nullptr},
        {"ResultsOverTheResultBufferEndTheRequest", OversizeResults, kCapacity, 0, kCapacity,
         "Parse Error Caught parse error 6 during NUVType::write", nullptr},
        {"ReplyOverSixteenBitsIsRefused", FullPacketEcho, kCapacity + 100, 1, -1,
         "Reply payload of 65536 bytes exceeds the 65535 bytes a packet can carry", nullptr},
        {"ReplyOverTheReplyBufferIsRefused",
         [] { return ProgramRequest(kNuvRequest | kNuvExecute, FiftyStatements(), Fields()); }, 100, 1, -1,
         "Reply does not fit the reply buffer of 100 bytes", nullptr},
        {"TranslatorTheDatabaseNamesOtherwise",
         [] {
             RequestFields fields = Fields();
             fields.translatorId = 2;
             return ProgramRequest(kNuvRequest | kNuvExecute, FiftyStatements(), fields);
         },
         kCapacity, 0, kCapacity, "Translator 'MODBUS' not supported by TESTMODULE.SO", nullptr},
        {"DeviceWithoutATree",
         [] {
             RequestFields fields = Fields();
             fields.deviceId = 1001;
             return ProgramRequest(kNuvRequest | kNuvExecute, FiftyStatements(), fields);
         },
         kCapacity, 0, kCapacity, "No tree", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = Process(c.request(), c.capacity);
        EXPECT_EQ(run.result, c.result);
        if (c.length == kAnyReply)
            EXPECT_GT(run.length, 0);
        else
            EXPECT_EQ(run.length, c.length);
        if (c.logText.empty()) {
            EXPECT_TRUE(run.log.empty()) << run.log.front();
        } else {
            ASSERT_EQ(run.log.size(), 1u);
            // "[" level " " module " " detail " " date " " time " " text "]": severity 191 is an
            // ERROR, the detail is empty.
            EXPECT_EQ(run.log[0].rfind(std::string("[ERROR:     ") + kModuleName + "  ", 0), 0u) << run.log[0];
            const std::string tail = " " + c.logText + "]";
            EXPECT_TRUE(run.log[0].ends_with(tail)) << run.log[0];
        }
        if (c.check) c.check(run);
    }
    EXPECT_TRUE(host.exchanges.empty());
}

} // namespace
