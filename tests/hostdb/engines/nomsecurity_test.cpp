// The Security table on real engines when its password decoder is absent or fails: the refresh
// completes, the old (or no) security map stays, one report, and a retry at every due refresh
// until it loads. And the real system's decoder: the host's component, handed the application
// key of the host settings with every stored password.
#include "hostnomenvironment.h"
#include "modelfixture.h"

#include <algorithm>

namespace {

using Labels = std::vector<std::string>;

const char* const kSecurityPrefix = "An error occurred updating the NOM Security map. Reason: ";

using NOMSecurityEngineTest = ModelEngineTest;

bool LoadsSecurity(const Labels& labels) { return std::find(labels.begin(), labels.end(), "Security") != labels.end(); }

TEST_P(NOMSecurityEngineTest, WithoutADecoderOnlyTheSecurityTableFails)
{
    auto model = MakeModel(nullptr);
    EXPECT_NO_THROW(model->Refresh(false));
    EXPECT_GE(model->LastRefresh(), 0); // the refresh completed
    EXPECT_EQ(DeviceName(*model, 1000), "Feeder 1");
    EXPECT_EQ(model->SecurityRowCount(), -1);
    connector->TakeLabels();
    DueRefresh(*model);
    EXPECT_TRUE(LoadsSecurity(connector->TakeLabels())); // retried
    EXPECT_EQ(Reports(), (Labels{std::string(kSecurityPrefix) + "Class not registered"}));
}

TEST_P(NOMSecurityEngineTest, AFailingDecoderKeepsTheOldSecurityMapUntilItDecodesAgain)
{
    auto model = LoadedModel();
    decoders->failure = "decoder refused";
    database->Execute("UPDATE Security SET ModuleNumber = '07' WHERE ID = 4");
    for (int i = 0; i < 2; ++i) {
        DueRefresh(*model);
        EXPECT_TRUE(LoadsSecurity(connector->TakeLabels()));
        NOMSecurity security;
        ASSERT_TRUE(model->GetSecurity(1003, security));
        EXPECT_EQ(security.ModuleNumber3, "03");
        EXPECT_EQ(model->SecurityRowCount(), 4);
    }
    decoders->failure.clear();
    DueRefresh(*model);
    NOMSecurity security;
    ASSERT_TRUE(model->GetSecurity(1003, security));
    EXPECT_EQ(security.ModuleNumber3, "07");
    EXPECT_EQ(Reports(), (Labels{std::string(kSecurityPrefix) + "decoder refused"}));
}

// The host's table: settings with an application key, and a decoder that records the key it
// was handed and refuses one module number.
class DecodingHost : public HostComponents {
public:
    class Settings : public HostSettings {
    public:
        ComStatus ApplicationKey(std::string& key) override
        {
            key = "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}";
            return HostStatus(kStatusOk);
        }
    };
    class Decoder : public HostPasswordDecoder {
    public:
        explicit Decoder(DecodingHost& host) : mHost(host) {}
        ComStatus Decode(std::string_view key, std::string_view module, std::span<const uint8_t> stored,
                         std::string& password) override
        {
            mHost.keys.emplace_back(key);
            if (module == mHost.refused) return HostStatus(kStatusFail, "module refused");
            password = "clear-" + std::string(module) + "-" + std::to_string(stored.size());
            return HostStatus(kStatusOk);
        }

    private:
        DecodingHost& mHost;
    };
    ComStatus CreateSettings(std::unique_ptr<HostSettings>& out) override
    {
        out = std::make_unique<Settings>();
        return HostStatus(kStatusOk);
    }
    ComStatus CreatePasswordDecoder(std::unique_ptr<HostPasswordDecoder>& out) override
    {
        out = std::make_unique<Decoder>(*this);
        return HostStatus(kStatusOk);
    }
    std::vector<std::string> keys;
    std::string refused;
};

TEST_P(NOMSecurityEngineTest, TheHostsDecoderGetsTheApplicationKeyWithEveryPassword)
{
    auto host = std::make_shared<DecodingHost>();
    SetHostComponents(host);
    auto model = LoadedModel(HostPasswordDecoders());
    NOMSecurity security;
    ASSERT_TRUE(model->GetSecurity(1000, security));
    EXPECT_EQ(security.Password1.Reveal(), "clear-01-4");
    EXPECT_EQ(security.Password2.Reveal(), "clear-02-4");
    ASSERT_TRUE(model->GetSecurity(1003, security));
    EXPECT_EQ(security.Password3.Reveal(), "clear-03-2");
    EXPECT_EQ(host->keys, Labels(4, "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"));

    // A refusal of the host's component is that load's failure, with the component's text.
    host->refused = "07";
    database->Execute("UPDATE Security SET ModuleNumber = '07' WHERE ID = 4");
    DueRefresh(*model);
    ASSERT_TRUE(model->GetSecurity(1003, security));
    EXPECT_EQ(security.Password3.Reveal(), "clear-03-2");
    EXPECT_EQ(Reports(), (Labels{std::string(kSecurityPrefix) + "module refused"}));
    for (const std::string& line : Reports()) EXPECT_EQ(line.find("0F1E2D3C"), std::string::npos);
    SetHostComponents(nullptr);
}

ZMT_ON_BOTH_ENGINES(NOMSecurityEngineTest);

} // namespace
