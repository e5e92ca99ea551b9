// The printed bodies of structures, payload-free values and statements (PrintValue with a
// separator): fields one tab deeper, absent fields skipped, and the hexadecimal handles.
#include "structfixture.h"

#include <functional>
#include <sstream>

namespace {

using T = StructTest;

struct BodyCase {
    const char* name;
    std::function<NUVType*(MemoryBlob*)> build;
    const char* body;  // printed with the separator "\n\t"
};

const BodyCase kBodies[] = {
    {"Alarm", [](MemoryBlob* b) { return T::Alarm(b, 1, 2, 3); }, "\n\t\t1u\n\t\t2u\n\t\t3u\n\t"},
    {"AlarmWithFourth", [](MemoryBlob* b) { return new (b) AlarmType(b, T::U(b, 1), T::U(b, 2), T::U(b, 3), T::S(b, -4)); },
     "\n\t\t1u\n\t\t2u\n\t\t3u\n\t\t-4\n\t"},
    {"ExceptionWithoutMessage", [](MemoryBlob* b) { return new (b) ExceptionType(b, T::U(b, 3), T::S(b, -1), nullptr); },
     "\n\t\t3u\n\t\t-1\n\t"},
    {"ExceptionWithMessage", [](MemoryBlob* b) { return new (b) ExceptionType(b, 3, *T::U(b, 0), "no"); },
     "\n\t\t3u\n\t\t0u\n\t\t\n\t\t\t\"no\"\n\t"},
    {"Range", [](MemoryBlob* b) { return new (b) RangeType(b, 1, 2); }, "1u 2u "},
    {"Void", [](MemoryBlob* b) { return new (b) VoidType(b); }, "\n\tvoid\n\t"},
    {"Delta", [](MemoryBlob* b) { return new (b) DeltaType(b); }, ""},
    {"ExtendedHandle", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 0x1A, "N1"); }, "\n\t\t1a@N1"},
    {"ExtendedHandleEmptyName", [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, 0x1A, ""); }, "\n\t\t1a"},
    {"ExtendedHandleNameStartsWithNul",
     [](MemoryBlob* b) { return new (b) ExtendedHandleType(b, T::U(b, 0x1A), T::Chars(b, std::string("\0x", 2))); },
     "\n\t\t1a"},
    {"StringArray",
     [](MemoryBlob* b) {
         auto* strings = new (b) StringArrayType(b);
         strings->Strings()->Append(T::Chars(b, "A\"B"));
         strings->Strings()->Append(T::Chars(b, ""));
         return strings;
     },
     "\n\t\t\"A\"B\"\n\t\t\"\"\n\t"},
    {"LogRecordItemsAreFields",
     [](MemoryBlob* b) {
         return new (b) LogRecordType(b, T::U(b, 1), T::S(b, 5), T::Items(b, {T::U(b, 7), T::S(b, -2)}));
     },
     "\n\t\t1u\n\t\t5\n\t\t7u\n\t\t-2\n\t"},
    {"List", [](MemoryBlob* b) { return new (b) NUVTypeList(b, T::Items(b, {T::U(b, 1)})); }, "\n\t\t1u\n\t"},
    {"MethodInvocation", [](MemoryBlob* b) { return new (b) MethodInvocation(b, 5, T::U(b, 7)); }, ""},
    {"Statement", [](MemoryBlob* b) { return T::Call(b, 123, 5, T::U(b, 7)); }, "7b 5  7u"},
};

class StructureBody : public StructTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(StructureBody, PrintsFieldsOneTabDeeper)
{
    std::ostringstream out;
    GetParam().build(B())->PrintValue(out, "\n\t");
    EXPECT_EQ(out.str(), GetParam().body);
}

INSTANTIATE_TEST_SUITE_P(Structures, StructureBody, ::testing::ValuesIn(kBodies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StructTest, ExtendedHandleRestoresDecimalButStatementLeavesHexadecimal)
{
    std::ostringstream out;
    (new (B()) ExtendedHandleType(B(), 0x1A, ""))->PrintValue(out, "");
    out << 26;
    EXPECT_EQ(out.str(), "\t1a26");

    std::ostringstream after;
    Call(B(), 0x10, 1, Void())->PrintValue(after, "");
    after << 26;
    EXPECT_EQ(after.str(), "10 1   void 1a");
}

} // namespace
