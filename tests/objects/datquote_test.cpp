// The quoting functions of the tree text.
#include "datquote.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Pieces(const std::string& text)
{
    const TextPieceList list = QuoteDatText(ZMString(text));
    return std::vector<std::string>(list.begin(), list.end());
}

} // namespace

TEST(DatQuote, QuoteSplitsAfterLineFeedsAndLateBlanks)
{
    EXPECT_TRUE(Pieces("").empty());
    EXPECT_EQ(Pieces(std::string(70, 'x')), std::vector<std::string>{std::string(70, 'x')});
    EXPECT_EQ(Pieces(std::string(100, ' ')), (std::vector<std::string>{std::string(62, ' '), std::string(38, ' ')}));
    EXPECT_EQ(Pieces("He said \"hi\"\n"), std::vector<std::string>{"He said \\\"hi\\\"\\n"});
    EXPECT_EQ(Pieces("a\nb\\"), (std::vector<std::string>{"a\\n", "b\\\\"}));
    // Escapes count toward the position: 30 quotes fill 60 places, the blank at 61 ends the piece.
    EXPECT_EQ(Pieces(std::string(30, '"') + "x  y"),
              (std::vector<std::string>{[] {
                                            std::string p;
                                            for (int i = 0; i < 30; ++i) p += "\\\"";
                                            return p + "x ";
                                        }(),
                                        " y"}));
}

TEST(DatQuote, UnquoteResolvesEscapesAndRejectsOthers)
{
    EXPECT_EQ(UnquoteDatText("a\\\\b\\\"c\\n"), "a\\b\"c\n");
    for (const char* bad : {"a\nb", "a\\t", "a\\"}) EXPECT_THROW(UnquoteDatText(bad), NotQuotable) << bad;
    TextPieceList pieces;
    pieces.Append(std::string_view("x\\n"));
    pieces.Append(std::string_view("y"));
    EXPECT_EQ(JoinDatStrings(pieces), "x\ny");
}

TEST(DatQuote, QuotedPiecesJoinBackToTheText)
{
    const std::string texts[] = {"", "plain", "\n\t5u\n", std::string(200, ' ') + "end", "q\"\\\"\\\n\n",
                                 "\n\tUnsignedArrayType\n\t{\n\t\t1u 2u \n\t}"};
    for (const std::string& text : texts) EXPECT_EQ(JoinDatStrings(QuoteDatText(ZMString(text))), text);
}

TEST(DatQuote, PrintQuotedFieldIndentsContinuationsAndWritesEmptyText)
{
    std::ostringstream out;
    PrintQuotedDatField("value = ", ZMString("He said \"hi\"\n"), 0, out);
    EXPECT_EQ(out.str(), "value = \"He said \\\"hi\\\"\\n\"\n");
    out.str("");
    PrintQuotedDatField("value = ", ZMString("\n\t5u"), 0, out);
    EXPECT_EQ(out.str(), "value = \"\\n\"\n        \"\t5u\"\n");
    out.str("");
    PrintQuotedDatField("value = ", ZMString(""), 0, out);
    EXPECT_EQ(out.str(), "value = \"\"\n");
}

TEST(DatQuote, CountedAndPlainForms)
{
    std::ostringstream out;
    out << std::hex;
    WriteDatString(out, ZMString("a\"b\n"));
    out << 10;
    EXPECT_EQ(out.str(), "<4>a\"b\n10");
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"1 s", "\"1 s\""},
        {"a\\\"b", "\"a\\\"b\""},
        {"say \"x\"", "<7>say \"x\""},
        {"ends\\", "<5>ends\\"},
        {"", "\"\""},
    };
    for (const Case& c : cases) {
        std::ostringstream plain;
        WriteDatPlainText(plain, ZMString(c.text));
        EXPECT_EQ(plain.str(), c.written);
    }
}
