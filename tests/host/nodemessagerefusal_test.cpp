// What a body does not support: the base interface's refusals, those of a NUV-carrying body
// without its NUV message, and a body cut short at its type byte, each noted on the module's
// standard error stream ("\nThrow in <source> at <number>") before the exception.
#include "bytebodies.h"
#include "fakehostfixture.h"
#include "hexbytes.h"
#include "modulestreams.h"
#include "nuvbodies.h"
#include "timebodies.h"

#include <functional>

namespace {

class NodeMessageRefusalTest : public FakeHostTest {
protected:
    NodeMessageRefusalTest() { AttachModuleLogStream(); }
    ~NodeMessageRefusalTest() override { DetachModuleLogStream(); }

    // Runs op, expecting Exception and exactly the note "\nThrow in <source> at <number>".
    template <class Exception>
    void ExpectRefusal(const std::function<void()>& op, const std::string& source, int number)
    {
        const size_t before = host.AllLogText().size();
        EXPECT_THROW(op(), Exception) << source << " " << number;
        EXPECT_EQ(host.AllLogText().substr(before), "\nThrow in " + source + " at " + std::to_string(number));
    }
};

using Op = std::function<void(NodeMessage&)>;

struct Refusal {
    Op op;
    int number;
};

TEST_F(NodeMessageRefusalTest, BaseRefusesProgramOperationsAsNoNuvMessage)
{
    const Refusal refusals[] = {
        {[](NodeMessage& m) { m.ConvertActions(14); }, 155}, {[](NodeMessage& m) { m.SetActions(1); }, 162},
        {[](NodeMessage& m) { m.SetStatus(1); }, 168},       {[](NodeMessage& m) { m.SetPID(1); }, 174},
        {[](NodeMessage& m) { m.SetPriority(1); }, 180},     {[](NodeMessage& m) { m.ClearProgramAndResult(); }, 216},
        {[](NodeMessage& m) { m.GetNUV_Message(); }, 243},   {[](NodeMessage& m) { m.IsSleep(); }, 250},
        {[](NodeMessage& m) { m.IsAwaken(); }, 257},         {[](NodeMessage& m) { m.GetPID(); }, 266},
        {[](NodeMessage& m) { m.GetStatus(); }, 280},        {[](NodeMessage& m) { m.GetActions(); }, 273},
        {[](NodeMessage& m) { m.GetPriority(); }, 287},      {[](NodeMessage& m) { m.BumpProgramLength(); }, 321},
    };
    BufferIncluded body;
    for (const Refusal& r : refusals)
        ExpectRefusal<NoNUV_MessageIncluded>([&] { r.op(body); }, "nmm_base", r.number);
    NodeMessage bare(1);
    ExpectRefusal<NoNUV_MessageIncluded>([&] { bare.GetType(); }, "nmm_base", 236);
}

TEST_F(NodeMessageRefusalTest, BaseRefusesPollOperationsAsNoPollMessage)
{
    const Refusal refusals[] = {
        {[](NodeMessage& m) { m.SetFrequency(1); }, 186},   {[](NodeMessage& m) { m.SetPollPriority(1); }, 192},
        {[](NodeMessage& m) { m.SetPollFlags(1); }, 198},   {[](NodeMessage& m) { m.SetSleep(); }, 204},
        {[](NodeMessage& m) { m.SetAwaken(); }, 210},       {[](NodeMessage& m) { m.GetPollFrequency(); }, 294},
        {[](NodeMessage& m) { m.GetPollPriority(); }, 301}, {[](NodeMessage& m) { m.GetPollFlags(); }, 308},
    };
    // A NUV-carrying body that is no poll message refuses them too.
    NUV_MessageIncluded body{NUV_Message()};
    for (const Refusal& r : refusals)
        ExpectRefusal<NoPollNUV_Message>([&] { r.op(body); }, "nmm_base", r.number);
}

TEST_F(NodeMessageRefusalTest, NuvBodiesWithoutTheirMessageRefuseUnderTheirOwnNumbers)
{
    const Op ops[] = {
        [](NodeMessage& m) { m.ConvertActions(14); }, [](NodeMessage& m) { m.SetActions(1); },
        [](NodeMessage& m) { m.SetStatus(1); },       [](NodeMessage& m) { m.SetPID(1); },
        [](NodeMessage& m) { m.SetPriority(1); },     [](NodeMessage& m) { m.GetPID(); },
        [](NodeMessage& m) { m.GetStatus(); },        [](NodeMessage& m) { m.GetActions(); },
        [](NodeMessage& m) { m.GetPriority(); },      [](NodeMessage& m) { m.BumpProgramLength(); },
    };
    const int included[] = {1102, 1114, 1091, 1081, 1125, 1155, 1165, 1175, 1185, 1202};
    const int poll[] = {1447, 1459, 1470, 1480, 1490, 1553, 1563, 1573, 1583, 1600};
    NUV_MessageIncluded includedBody;
    PollNUV_Message pollBody;
    for (size_t i = 0; i < std::size(ops); ++i) {
        ExpectRefusal<NoNUV_MessageIncluded>([&] { ops[i](includedBody); }, "nmm_mesg", included[i]);
        ExpectRefusal<NoNUV_MessageIncluded>([&] { ops[i](pollBody); }, "nmm_mesg", poll[i]);
    }
    EXPECT_EQ(includedBody.GetNUV_Message(), nullptr);
    EXPECT_EQ(pollBody.GetNUV_Message(), nullptr);
}

TEST_F(NodeMessageRefusalTest, ABodyCutShortBeforeItsTypeOrPollFieldsNotesWhere)
{
    const struct {
        std::function<std::unique_ptr<NodeMessage>()> make;
        const char* hex;
        const char* source;
        int number;
    } cases[] = {
        {[] { return std::make_unique<XLUseChannelMessage>(); }, "01", "nmm_mesg", 142},
        {[] { return std::make_unique<TimeMessageIncluded>(); }, "01", "nmm_mesg", 269},
        {[] { return std::make_unique<TimeMessageIncludedFull>(0, 0); }, "01", "nmm_mesg", 446},
        {[] { return std::make_unique<BufferIncluded>(); }, "01", "nmm_mesg", 617},
        {[] { return std::make_unique<CTTPIncluded>(); }, "01", "nmm_mesg", 787},
        {[] { return std::make_unique<ClearNUV_Messages>(); }, "01", "nmm_mesg", 956},
        {[] { return std::make_unique<NUV_MessageIncluded>(); }, "01", "nmm_mesg", 1223},
        {[] { return std::make_unique<VerbatimIncluded>(); }, "01", "nmm_mesg", 1829},
        {[] { return std::make_unique<PollNUV_Message>(); }, "02 00 05", "nmm_mesg", 1633},
        {[] { return std::make_unique<PollNUV_Message>(); }, "02 00 05 01", "nmm_mesg", 1643},
        {[] { return std::make_unique<PollNUV_Message>(); }, "02 00 05 01 02", "nmm_mesg", 1649},
        {[] { return std::make_unique<PollNUV_Message>(); }, "02 00 05 01 02 03", "nmm_mesg", 1655},
        {[] { return std::make_unique<VerbatimIncluded>(); }, "", "nmm_base", 67},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> bytes = Hex(c.hex);
        ByteReader in(bytes);
        std::unique_ptr<NodeMessage> body = c.make();
        ExpectRefusal<UnderflowStream>([&] { body->Read(in); }, c.source, c.number);
    }
}

TEST_F(NodeMessageRefusalTest, CreateNotesAnUnknownIncludedTypeOnly)
{
    for (const char* hex : {"03 00", "01 C8"}) {
        const std::vector<uint8_t> bytes = Hex(hex);
        ByteReader in(bytes);
        EXPECT_EQ(NodeMessage::Create(in), nullptr);
    }
    EXPECT_EQ(host.AllLogText(), " NMm_Service = 1 NMm_MessageIncludedType = 200");
}

} // namespace
