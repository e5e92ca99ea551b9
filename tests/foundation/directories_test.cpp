// The host directories through the fake host's directory service, and the getters' handling of
// components that fail, are absent, or throw.
#include "fakehostfixture.h"

#include "hostcomponents.h"
#include "orvaneldirectories.h"

namespace {

using DirectoriesTest = FakeHostTest;

TEST_F(DirectoriesTest, DirectoriesAreFetchedOnceAndKept)
{
    EXPECT_EQ(OrvanelDirectories::GetBaseDirectory(), "/srv/host");
    EXPECT_EQ(OrvanelDirectories::GetBaseDirectory(), "/srv/host");
    EXPECT_EQ(host.BaseDirectoryCalls(), 1);
    EXPECT_EQ(OrvanelDirectories::GetStylesheetDirectory(), "/srv/host/xsl");
    EXPECT_EQ(OrvanelDirectories::GetStylesheetDirectory(), "/srv/host/xsl");
    EXPECT_EQ(host.StylesheetDirectoryCalls(), 1);
    EXPECT_EQ(host.StylesheetSelectors(), std::vector<int32_t>{0});
}

TEST_F(DirectoriesTest, FailingServiceRaisesMissingConfigInfoAndIsAskedAgainLater)
{
    host.baseDirectory.status = static_cast<int32_t>(kStatusFail);
    host.baseDirectory.errorText = "registry key missing";
    try {
        OrvanelDirectories::GetBaseDirectory();
        FAIL() << "no exception";
    } catch (const OrvanelDirectories::MissingConfigInfo& error) {
        EXPECT_EQ(error.Message(), "Missing Configuration Information: registry key missing");
    }
    host.baseDirectory.status = 0;
    EXPECT_EQ(OrvanelDirectories::GetBaseDirectory(), "/srv/host");
    EXPECT_EQ(host.BaseDirectoryCalls(), 2);
}

TEST_F(DirectoriesTest, AbsentServiceGivesTheStandardTextOfTheCode)
{
    host.baseDirectory.present = false;
    host.stylesheetDirectory.present = false;
    host.Register();
    try {
        OrvanelDirectories::GetStylesheetDirectory();
        FAIL() << "no exception";
    } catch (const OrvanelDirectories::MissingConfigInfo& error) {
        EXPECT_EQ(error.Message(), "Missing Configuration Information: Class not registered");
    }
}

TEST_F(DirectoriesTest, FailureWithoutTextGivesTheStandardTextOfTheCode)
{
    host.stylesheetDirectory.status = static_cast<int32_t>(kStatusPointer);
    host.stylesheetDirectory.withText = false;
    EXPECT_THROW(
        {
            try {
                OrvanelDirectories::GetStylesheetDirectory();
            } catch (const OrvanelDirectories::MissingConfigInfo& error) {
                EXPECT_EQ(error.Message(), "Missing Configuration Information: Invalid pointer");
                throw;
            }
        },
        OrvanelDirectories::MissingConfigInfo);
}

TEST_F(DirectoriesTest, AnEmptyAnswerIsNotKept)
{
    host.baseDirectoryValue = "";
    EXPECT_EQ(OrvanelDirectories::GetBaseDirectory(), "");
    host.baseDirectoryValue = "/later";
    EXPECT_EQ(OrvanelDirectories::GetBaseDirectory(), "/later");
    EXPECT_EQ(host.BaseDirectoryCalls(), 2);
}

// A table whose directory service throws the system's exception, or hands out no object.
class ThrowingDirectories : public HostComponents {
public:
    bool giveNull = false;
    ComStatus CreateDirectories(std::unique_ptr<HostDirectoryService>& out) override
    {
        if (giveNull) return HostStatus(kStatusOk);
        struct Service : HostDirectoryService {
            ComStatus BaseDirectory(ZMString&) override { throw ZMXmsg("service broke"); }
            ComStatus StylesheetDirectory(int32_t, ZMString&) override { throw ZMXmsg("service broke"); }
        };
        out = std::make_unique<Service>();
        return HostStatus(kStatusOk);
    }
};

TEST_F(DirectoriesTest, BaseGetterTurnsOtherErrorsIntoMissingConfigInfoAndStylesheetGetterPassesThem)
{
    auto table = std::make_shared<ThrowingDirectories>();
    SetHostComponents(table);
    try {
        OrvanelDirectories::GetBaseDirectory();
        FAIL() << "no exception";
    } catch (const OrvanelDirectories::MissingConfigInfo& error) {
        EXPECT_EQ(error.Message(), "Missing Configuration Information: service broke");
    }
    try {
        OrvanelDirectories::GetStylesheetDirectory();
        FAIL() << "no exception";
    } catch (const OrvanelDirectories::MissingConfigInfo&) {
        FAIL() << "converted";
    } catch (const ZMXmsg& error) {
        EXPECT_EQ(error.Message(), "service broke");
    }
    table->giveNull = true;
    try {
        OrvanelDirectories::GetBaseDirectory();
        FAIL() << "no exception";
    } catch (const OrvanelDirectories::MissingConfigInfo& error) {
        EXPECT_EQ(error.Message(), "Missing Configuration Information: Invalid pointer");
    }
}

TEST_F(DirectoriesTest, ConcurrentFirstCallsAskTheServiceOnce)
{
    std::vector<std::thread> callers;
    std::vector<std::string> seen(8);
    for (size_t i = 0; i < seen.size(); ++i)
        callers.emplace_back([&seen, i] { seen[i] = OrvanelDirectories::GetBaseDirectory().str(); });
    for (std::thread& caller : callers) caller.join();
    for (const std::string& directory : seen) EXPECT_EQ(directory, "/srv/host");
    EXPECT_EQ(host.BaseDirectoryCalls(), 1);
}

} // namespace
