// CompleteObjectHandle: text form in every base-flag state of the stream, reading back, hash.
#include "completeobjecthandle.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <unordered_set>

namespace {

enum class Base { Fresh, Hex, Oct, Cleared, DecAndHex };

void SetBase(std::ios_base& s, Base base)
{
    switch (base) {
    case Base::Fresh: break;
    case Base::Hex: s.setf(std::ios_base::hex, std::ios_base::basefield); break;
    case Base::Oct: s.setf(std::ios_base::oct, std::ios_base::basefield); break;
    case Base::Cleared: s.unsetf(std::ios_base::basefield); break;
    case Base::DecAndHex: s.setf(std::ios_base::dec | std::ios_base::hex, std::ios_base::basefield); break;
    }
}

struct WriteCase {
    const char* name;
    uint32_t handle;
    const char* node; // null: built without a node name
    Base base;
    const char* text;
};

class CompleteObjectHandleWrite : public ::testing::TestWithParam<WriteCase> {};

TEST_P(CompleteObjectHandleWrite, WritesTextForStreamBase)
{
    const WriteCase& c = GetParam();
    const CompleteObjectHandle h = c.node ? CompleteObjectHandle(c.handle, ZMString(c.node)) : CompleteObjectHandle(c.handle);
    std::ostringstream out;
    SetBase(out, c.base);
    const std::ios_base::fmtflags before = out.flags();
    h.Write(out);
    EXPECT_EQ(out.str(), c.text);
    EXPECT_EQ(out.flags(), before) << "flags restored";
}

const WriteCase kWriteCases[] = {
    {"HexWithNode", 0x1A2B, "NODE7", Base::Hex, "0x1a2b@NODE7"},
    {"FreshWithNode", 0x1A2B, "NODE7", Base::Fresh, "6699@NODE7"},
    {"HexWithoutNode", 0x1A2B, nullptr, Base::Hex, "0x1a2b"},
    {"FreshWithoutNode", 0x1A2B, nullptr, Base::Fresh, "6699"},
    {"Hex42", 42, nullptr, Base::Hex, "0x2a"},
    {"Fresh42", 42, nullptr, Base::Fresh, "42"},
    {"OctalStreamPrintsDecimal", 42, nullptr, Base::Oct, "42"},
    {"ClearedBasePrintsHex", 42, "N", Base::Cleared, "0x2a@N"},
    {"TwoBasesPrintDecimal", 42, nullptr, Base::DecAndHex, "42"},
    {"HexZeroHasNoPrefix", 0, nullptr, Base::Hex, "0"},
    {"LargestHandleDecimal", 0xFFFFFFFF, nullptr, Base::Fresh, "4294967295"},
    {"LargestHandleHex", 0xFFFFFFFF, nullptr, Base::Hex, "0xffffffff"},
    {"EmptyNodeWritesNoAtSign", 5, "", Base::Fresh, "5"},
};

INSTANTIATE_TEST_SUITE_P(Table, CompleteObjectHandleWrite, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CompleteObjectHandleWrite, UppercaseFlagOfCallerIsKept)
{
    std::ostringstream out;
    out << std::hex << std::uppercase;
    CompleteObjectHandle(0xab).Write(out);
    EXPECT_EQ(out.str(), "0XAB");
}

TEST(CompleteObjectHandleRead, ClearedBaseReadsHexFormToEndWithoutFailure)
{
    std::istringstream in("0x2a@SITE_A");
    in.unsetf(std::ios_base::basefield);
    CompleteObjectHandle h;
    h.Read(in);
    EXPECT_EQ(h.Handle(), 42u);
    EXPECT_EQ(h.Node(), "SITE_A");
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.fail());
}

TEST(CompleteObjectHandleRead, DecimalStreamReadsDecimalForm)
{
    std::istringstream in("  42@SITE_A");
    CompleteObjectHandle h;
    in >> h;
    EXPECT_EQ(h.Handle(), 42u);
    EXPECT_EQ(h.Node(), "SITE_A");
    EXPECT_FALSE(in.fail());
}

TEST(CompleteObjectHandleRead, BlankEndsHandleAndStaysInStream)
{
    std::istringstream in("0x2a more");
    in.unsetf(std::ios_base::basefield);
    CompleteObjectHandle h(7, ZMString("OLD"));
    h.Read(in);
    EXPECT_EQ(h.Handle(), 42u);
    EXPECT_EQ(h.Node(), "");
    EXPECT_EQ(in.peek(), ' ');
}

TEST(CompleteObjectHandleRead, NodeNameEndsAtWhiteSpace)
{
    std::istringstream in("9@A.B next");
    CompleteObjectHandle h;
    h.Read(in);
    EXPECT_EQ(h.Handle(), 9u);
    EXPECT_EQ(h.Node(), "A.B");
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "next");
}

TEST(CompleteObjectHandleRead, NumberAtEndOfStreamLeavesOnlyEndState)
{
    std::istringstream in("17");
    CompleteObjectHandle h(3, ZMString("X"));
    h.Read(in);
    EXPECT_EQ(h.Handle(), 17u);
    EXPECT_EQ(h.Node(), "");
    EXPECT_FALSE(in.fail());
}

TEST(CompleteObjectHandleRead, MalformedNumberFailsWithHandleZeroAndNoNode)
{
    for (const char* text : {"zz@NODE", "@NODE", ""}) {
        std::istringstream in(text);
        CompleteObjectHandle h(3, ZMString("X"));
        h.Read(in);
        EXPECT_TRUE(in.fail()) << text;
        EXPECT_EQ(h.Handle(), 0u) << text;
        EXPECT_EQ(h.Node(), "") << text;
    }
}

TEST(CompleteObjectHandleRead, WrittenTextReadsBack)
{
    for (Base base : {Base::Fresh, Base::Hex}) {
        const CompleteObjectHandle original(0xDEADBEEF, ZMString("PLANT_9"));
        std::stringstream io;
        SetBase(io, base);
        original.Write(io);
        // Hex text needs a reader that detects the prefix; decimal text a decimal reader.
        if (base == Base::Hex) io.unsetf(std::ios_base::basefield);
        CompleteObjectHandle back;
        back.Read(io);
        EXPECT_EQ(back, original) << io.str();
    }
}

TEST(CompleteObjectHandleHash, CombinesNodeHashAndShiftedHandle)
{
    EXPECT_EQ(CompleteObjectHandle::Hash(CompleteObjectHandle(8)), 9u);
    const ZMString node("NODE7");
    EXPECT_EQ(CompleteObjectHandle::Hash(CompleteObjectHandle(0x1A2B, node)),
              ZMStringHash(node) + (0x1A2Bu ^ (0x1A2Bu >> 3)));
    // The sum wraps modulo 2^32 instead of overflowing.
    const uint32_t big = 0xFFFFFFFF;
    EXPECT_EQ(CompleteObjectHandle::Hash(CompleteObjectHandle(big, node)), ZMStringHash(node) + (big ^ (big >> 3)));
}

TEST(CompleteObjectHandleHash, ServesAsHashTableKey)
{
    std::unordered_set<CompleteObjectHandle, CompleteObjectHandleHasher> set;
    set.insert(CompleteObjectHandle(1, ZMString("A")));
    set.insert(CompleteObjectHandle(1, ZMString("B")));
    set.insert(CompleteObjectHandle(1, ZMString("A")));
    EXPECT_EQ(set.size(), 2u);
}

TEST(CompleteObjectHandle, ConstructorsDefaultToHandleZeroOnTheLocalNode)
{
    EXPECT_EQ(CompleteObjectHandle().Handle(), 0u);
    EXPECT_TRUE(CompleteObjectHandle().Node().isNull());
    EXPECT_EQ(CompleteObjectHandle(7).Handle(), 7u);
    EXPECT_TRUE(CompleteObjectHandle(7).Node().isNull());
    const CompleteObjectHandle both(5, ZMString("N"));
    EXPECT_EQ(both.Handle(), 5u);
    EXPECT_EQ(both.Node(), "N");
}

} // namespace
