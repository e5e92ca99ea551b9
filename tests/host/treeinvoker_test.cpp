// The TEQ method invoker behind the tree translator, one row per statement: an object of the
// KV6240 fixture tree or a hand-made one, a method, an argument and the expected result. All
// rows go as one NUV program through the tree translator; the reply's results are decoded with
// the wire codec and each one's bytes compared with those of its expected value. The same rows
// run over the tree text and over the XML form of the tree.
#include "invokerrows.h"
#include "teqrequests.h"
#include "treeonlytranslator.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace invokerrows;

// A device without a map: every statement is answered from its tree, except those the device
// side is told to answer.
class FixtureTreeTranslator : public TreeOnlyTranslator {
public:
    using TreeOnlyTranslator::TreeOnlyTranslator;

    NUVType* GetDeviceResult(uint32_t handle, uint32_t methodId, NUVType* argument) override
    {
        if (handle != deviceHandle || methodId != 21) return nullptr;
        return new (argument->OwningBlob()) UnsignedType(argument->OwningBlob(), 77);
    }

    uint32_t deviceHandle = 0; // the device side answers Register_read_value of this handle
};

// The hex bytes of each result of the program's reply, decoded and written again.
std::vector<std::string> RunProgram(XLTEQ::TreeTranslator& translator, const std::vector<Row>& rows)
{
    const IRefPtr<XLTEQ::TEQRequest> request = TEQRequestWith(ProgramBody(0x0005, ProgramOf(rows)));
    const IRefPtr<XL::Transaction> outer(new XL::Transaction);
    outer->AddRequest(request);
    translator.ProcessTransaction(*outer);
    const auto* response = dynamic_cast<const XLTEQ::TEQResponse*>(outer->GetResponse(0));
    if (!response) return {"no TEQ response"};
    return ResultHexes(NonNull(NonNull(response->Message()->Body())->GetNUV_Message())->ResultBytes());
}

class InvokerRows : public ::testing::TestWithParam<Form> {
protected:
    static void SetUpTestSuite()
    {
        for (Form form : {Form::TreeText, Form::Xml}) Trees()[static_cast<int>(form)] = LoadTranslationTree(form);
    }
    static void TearDownTestSuite()
    {
        for (int i = 0; i < 2; ++i) Trees()[i] = IRefPtr<TranslationTree>();
    }
    static IRefPtr<TranslationTree>* Trees()
    {
        static IRefPtr<TranslationTree> trees[2];
        return trees;
    }
    IRefPtr<TranslationTree> Tree() const { return Trees()[static_cast<int>(GetParam())]; }
};

TEST_P(InvokerRows, EveryRowGivesItsResult)
{
    ASSERT_TRUE(Tree());
    const IRefPtr<FixtureTreeTranslator> translator(new FixtureTreeTranslator(Tree()));
    const std::vector<std::string> results = RunProgram(*translator, Rows());
    ASSERT_EQ(results.size(), Rows().size());
    for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], Expected(Rows()[i])) << Rows()[i].name;
    EXPECT_EQ(Tree()->Lock().Snapshot().threadsInLock, 0u) << "the program's hold was given back";
}

TEST_P(InvokerRows, DeviceResultComesBeforeTheTree)
{
    const IRefPtr<FixtureTreeTranslator> translator(new FixtureTreeTranslator(Tree()));
    translator->deviceHandle = 0x3001;
    const std::vector<Row> rows = {{"FromTheDevice", 0x3001, 21, Void(), U(77)},
                                   {"OtherMethodFromTheTree", 0x3001, 3, Void(), Txt("Voltage phase A")},
                                   {"OtherHandleFromTheTree", 0x3002, 21, Void(), F64(229.875)}};
    const std::vector<std::string> results = RunProgram(*translator, rows);
    ASSERT_EQ(results.size(), rows.size());
    for (size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], Expected(rows[i])) << rows[i].name;
}

TEST(TreeTranslator, StatementReachingNoTreeEndsTheRequest)
{
    const IRefPtr<FixtureTreeTranslator> translator(new FixtureTreeTranslator(IRefPtr<TranslationTree>()));
    translator->deviceHandle = 0x3001;
    // A statement the device side answers needs no tree.
    EXPECT_EQ(RunProgram(*translator, {{"FromTheDevice", 0x3001, 21, Void(), U(77)}}),
              std::vector<std::string>{Expected({"", 0, 0, Void(), U(77)})});
    try {
        RunProgram(*translator, {{"FromTheTree", 0x3001, 3, Void(), Void()}});
        ADD_FAILURE() << "no refusal";
    } catch (const ZMXmsg& error) {
        EXPECT_STREQ(error.what(), "No tree");
    }
}

INSTANTIATE_TEST_SUITE_P(TreeForms, InvokerRows, ::testing::Values(Form::TreeText, Form::Xml),
                         [](const auto& info) { return std::string(FormName(info.param)); });

} // namespace
