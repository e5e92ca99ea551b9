// Which statements a refresh runs after a change between refreshes: each table reloads when its
// change test sees another count or greatest row version, and the tables that hang from a
// reloaded one reload with it.
#include "nomfixture.h"
#include "statementlabels.h"

#include <functional>

namespace {

using Labels = std::vector<std::string>;

// A label with a question mark is a table's change test, and the same label without it is the
// table's load. The order matters, as the lists are compared element by element with the
// statements in the order they ran.
const Labels kTestsOnly{"DataServer?", "Site?", "Channel?", "Device?", "SoftwareNode?", "Security?"};

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The change edits the data set in place between two refreshes, and expected lists
// what the second one runs.
struct ChangeCase {
    const char* name;
    std::function<void(HostDataSet&)> change;
    Labels expected;
};

// The fixture has no parameter of its own, so WithParamInterface adds one beside it.
class NOMChangesTest : public NOMFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(NOMChangesTest, RunsTheStatementsOfTheChangedTablesAndTheirDependents)
{
    Publish();
    auto model = MakeModel();
    model->Refresh(false);
    // Nothing is loaded yet, so each change test is followed by its load. Taking the statements
    // also empties the record, so the next comparison sees the second refresh alone.
    EXPECT_EQ(StatementLabels(database->TakeStatements()),
              (Labels{"DataServer?", "DataServer", "Site?", "Site", "Channel?", "Channel", "Device?", "Device",
                      "SoftwareNode?", "SoftwareNode", "Security?", "Security"}));
    GetParam().change(data);
    Publish();
    // The refresh is not forced, so the clock must move by the full interval; one millisecond less
    // and the call would run no statement.
    Advance(30000);
    model->Refresh(false);
    EXPECT_EQ(StatementLabels(database->TakeStatements()), GetParam().expected);
    // Once loaded, the same data set runs the change tests only.
    Advance(30000);
    // This third refresh shows that the second one stored the new counts and row versions. Had it
    // kept the old ones, the changed table would load again here.
    model->Refresh(false);
    EXPECT_EQ(StatementLabels(database->TakeStatements()), kTestsOnly);
}

// The cases spell out the dependencies: a data server change reloads Site, Channel, Device and
// SoftwareNode, and a port or gate change reloads Site and then Device. Channel, Device,
// SoftwareNode and Security changes reload just their own table. DeviceDeletedWithSameMaximum
// removes a row without touching the greatest row version, so the count has to give it away.
INSTANTIATE_TEST_SUITE_P(
    Changes, NOMChangesTest,
    ::testing::Values(
        ChangeCase{"NoChange", [](HostDataSet&) {}, kTestsOnly},
        ChangeCase{"DeviceUpdate", [](HostDataSet& d) { ++d.deviceVersion; },
                   {"DataServer?", "Site?", "Channel?", "Device?", "Device", "SoftwareNode?", "Security?"}},
        ChangeCase{"DeviceDeletedWithSameMaximum", [](HostDataSet& d) { d.devices.Remove(1003); },
                   {"DataServer?", "Site?", "Channel?", "Device?", "Device", "SoftwareNode?", "Security?"}},
        ChangeCase{"PortUpdate", [](HostDataSet& d) { ++d.portVersion; },
                   {"DataServer?", "Site?", "Site", "Channel?", "Device?", "Device", "SoftwareNode?", "Security?"}},
        ChangeCase{"GateUpdate", [](HostDataSet& d) { ++d.gateVersion; },
                   {"DataServer?", "Site?", "Site", "Channel?", "Device?", "Device", "SoftwareNode?", "Security?"}},
        ChangeCase{"ChannelUpdate", [](HostDataSet& d) { ++d.channelVersion; },
                   {"DataServer?", "Site?", "Channel?", "Channel", "Device?", "SoftwareNode?", "Security?"}},
        ChangeCase{"DataServerUpdate", [](HostDataSet& d) { ++d.dataServerVersion; },
                   {"DataServer?", "DataServer", "Site?", "Site", "Channel?", "Channel", "Device?", "Device",
                    "SoftwareNode?", "SoftwareNode", "Security?"}},
        ChangeCase{"DataServerMachineUpdate", [](HostDataSet& d) { ++d.dataServerMachineVersion; },
                   {"DataServer?", "DataServer", "Site?", "Site", "Channel?", "Channel", "Device?", "Device",
                    "SoftwareNode?", "SoftwareNode", "Security?"}},
        ChangeCase{"SoftwareNodeMachineUpdate", [](HostDataSet& d) { ++d.softwareNodeMachineVersion; },
                   {"DataServer?", "Site?", "Channel?", "Device?", "SoftwareNode?", "SoftwareNode", "Security?"}},
        ChangeCase{"SecurityRowAdded",
                   [](HostDataSet& d) {
                       // Unlike the update cases, this one raises no version counter; what it
                       // changes is the number of rows.
                       d.security.Add({{"DeviceID", 1003}, {"UnattendedOperationID", 3}, {"ModuleNumber", "1"},
                                       {"Password", DbBytes{1}}});
                   },
                   {"DataServer?", "Site?", "Channel?", "Device?", "SoftwareNode?", "Security?", "Security"}}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });


} // namespace
namespace {

class NOMChangeValuesTest : public NOMFixture {};

TEST_F(NOMChangeValuesTest, ChangedDeviceIsSeenByLookUps)
{
    Publish();
    auto model = MakeModel();
    model->Refresh(false);
    // The new name and the raised version belong together: with the same count and greatest
    // version the change test would see nothing, and the old name would stay.
    data.devices.Set(1000, "Name", "Renamed");
    ++data.deviceVersion;
    Publish();
    Advance(30000);
    model->Refresh(false);
    NOMDevice device;
    ASSERT_TRUE(model->GetDevice(1000, device));
    EXPECT_EQ(device.Name, "Renamed");
    int32_t id = 0;
    // The old name may be unknown or belong to another device, but it must no longer lead to
    // device 1000.
    EXPECT_FALSE(model->FindDeviceId("Meter-North", id) && id == 1000);
}

TEST_F(NOMChangeValuesTest, RowVersionOfAnotherKindCountsAsChangedAtEveryRefresh)
{
    Publish();
    // The scripted answer has a count of 2 and an integer, 77, where a row version in bytes is
    // expected. VariantsEqual treats two integers as different even when they are the same, so the
    // table errs towards loading again.
    database->Answer(NOMStatements::kChannelTest,
                     std::make_shared<Recordset>(std::vector<std::string>{"", ""},
                                                 std::vector<Recordset::Row>{{int64_t{2}, int64_t{77}}}));
    auto model = MakeModel();
    model->Refresh(false);
    // Two rounds show that the reload repeats although the answer stays the same. No other table
    // is loaded, since none hangs from Channel.
    for (int i = 0; i < 2; ++i) {
        database->TakeStatements();
        Advance(30000);
        model->Refresh(false);
        EXPECT_EQ(StatementLabels(database->TakeStatements()),
                  (Labels{"DataServer?", "Site?", "Channel?", "Channel", "Device?", "SoftwareNode?", "Security?"}));
    }
}

// Equality here means "known to be unchanged": two nulls or two identical byte strings. Any other
// pair in the table, such as 5 and 5 or "a" and "a", counts as different, which costs a reload but
// does not miss a change.
TEST(VariantsEqualTest, ComparesNullsAndBytesOnly)
{
    struct Case {
        DbValue a, b;
        bool equal;
    };
    // The pair 00 01 and 00 01 00 shows that length counts too: one being the start of the other
    // is not enough.
    const Case cases[] = {
        {DbNull{}, DbNull{}, true},
        {DbBytes{}, DbBytes{}, true},
        {DbBytes{0, 0, 1}, DbBytes{0, 0, 1}, true},
        {DbBytes{0, 0, 1}, DbBytes{0, 0, 2}, false}, // differs only after the zero bytes
        {DbBytes{0, 1}, DbBytes{0, 1, 0}, false},
        {DbNull{}, DbBytes{}, false},
        {int64_t{5}, int64_t{5}, false},
        {"a", "a", false},
    };
    for (const Case& c : cases) EXPECT_EQ(VariantsEqual(c.a, c.b), c.equal);
}

// The upper end of a step belongs to it: 20 entries still get 11 buckets, and 21 get 53. The last
// step has no upper end, so 5001 and 1 << 30 both give 6113.
TEST(HashSizeForCountTest, StepsOfTheBucketTable)
{
    const std::pair<int32_t, int32_t> cases[] = {{0, 11},      {20, 11},     {21, 53},     {50, 53},
                                                 {51, 103},    {101, 313},   {201, 503},   {501, 1013},
                                                 {1001, 2113}, {2001, 3013}, {3001, 4013}, {4001, 5113},
                                                 {5000, 5113}, {5001, 6113}, {1 << 30, 6113}};
    for (const auto& [count, buckets] : cases) EXPECT_EQ(HashSizeForCount(count), buckets) << count;
}

} // namespace
