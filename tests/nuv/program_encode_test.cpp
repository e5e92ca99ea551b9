// A program's encoding keeps the writer's cursor to itself across its statements; it must
// store, grow and fail exactly as encoding the statements one by one through the writer does.
#include "nuvwriter.h"
#include "structfixture.h"

#include <optional>
#include <string>

namespace {

// An unsigned value of a derived class, which writes itself in its own way: the program must
// not take it for a plain UnsignedType.
class NegatedUnsigned : public UnsignedType {
public:
    using UnsignedType::UnsignedType;
    void Encode(NuvWriter& writer) const override { writer.EmitSigned(-static_cast<int32_t>(GetRaw())); }
};

struct Outcome {
    std::vector<uint8_t> area; // the whole output area, stored bytes and untouched ones
    size_t size = 0;
    bool halfPending = false;
    uint8_t pending = 0;
    std::optional<NUVErrors> error;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* out)
{
    *out << "size " << o.size << (o.halfPending ? " half " : " ") << int{o.pending} << " error "
         << (o.error ? static_cast<int>(*o.error) : -1) << " area";
    for (uint8_t b : o.area) *out << ' ' << int{b};
}

template <class F>
Outcome Capture(NuvWriter& writer, F&& write)
{
    Outcome o;
    try {
        write(writer);
    } catch (const NuvError& error) {
        o.error = error.Code();
    }
    o.size = writer.Size();
    o.halfPending = writer.HalfPending();
    o.pending = writer.HalfPending() ? writer.PendingNibble() : 0;
    return o;
}

class ProgramEncodeTest : public StructTest {
protected:
    Program* program = new (B()) Program(B());

    // What the program writes after lead (nibbles written first) into an area of size bytes
    // (growing mode for nullopt), through Program::Encode or statement by statement.
    Outcome Encode(std::optional<size_t> size, int lead, bool oneByOne)
    {
        auto write = [&](NuvWriter& writer) {
            for (int i = 0; i < lead; ++i) writer.EmitNibble(0xA);
            if (!oneByOne) {
                program->Encode(writer);
                return;
            }
            writer.EmitTypeKey(PROGRAM_KEY);
            program->ForEach([&](NUVType* statement) { statement->Encode(writer); });
        };
        if (!size) {
            NuvWriter writer;
            Outcome o = Capture(writer, write);
            o.area = writer.Bytes();
            return o;
        }
        std::vector<uint8_t> area(*size + 4, 0xEE);
        NuvWriter writer(area.data(), *size);
        Outcome o = Capture(writer, write);
        o.area = area;
        return o;
    }

    void ExpectSameAsOneByOne(size_t largest)
    {
        for (int lead = 0; lead < 2; ++lead) {
            EXPECT_EQ(Encode(std::nullopt, lead, false), Encode(std::nullopt, lead, true)) << "lead " << lead;
            for (size_t size = 0; size <= largest; ++size)
                EXPECT_EQ(Encode(size, lead, false), Encode(size, lead, true)) << "size " << size << " lead " << lead;
        }
    }
};

TEST_F(ProgramEncodeTest, EveryStatementFormStoresAndFailsAsTheWriterDoes)
{
    auto* empty = new (B()) NUVTypeContainer(B());
    auto* holding = new (B()) NUVTypeContainer(B());
    holding->Append(U(9));
    const uint32_t unsignedArguments[] = {0, 0x7F, 0x1234, 0x123456, 0x89ABCDEF};
    for (uint32_t v : unsignedArguments) program->Append(Call(B(), 0x0102, 5, U(v)));
    program->Append(Call(B(), 0x0103, 126, Void()));       // last one-byte method
    program->Append(Call(B(), 0x0104, 127, Void()));       // first three-byte method
    program->Append(Call(B(), 0x0105, 0x7FFE, U(1)));      // last faithful method, with value
    program->Append(Call(B(), 0x0106, 0xFFFFFFFF, U(2)));  // method -1 with its argument
    program->Append(Call(B(), 0xFFFE, 300, S(-3)));        // last short handle, other argument
    program->Append(Call(B(), 0xFFFF, 5, Void()));         // first long handle
    program->Append(Call(B(), 0x0107, 6, empty));          // a container that writes nothing
    program->Append(Call(B(), 0x0108, 7, holding));        // a container that writes its value
    program->Append(Call(B(), 0x0109, 8, new (B()) NegatedUnsigned(B(), 4)));
    program->Append(Call(B(), 0x010A, 9, Chars(B(), "ab"))); // an array of characters
    ExpectSameAsOneByOne(Encode(std::nullopt, 0, true).size + 1);
    // The bytes themselves, so that both ways cannot go wrong together.
    EXPECT_EQ(Hex(*program),
              "F6 01 02 85 60 01 02 85 61 7F 01 02 85 62 12 34 01 02 85 63 12 34 56 01 02 85 64 89 AB "
              "CD EF 01 03 7E 01 04 FF 00 7F 01 05 FF FF FE 61 01 01 06 FF 7F FF 61 02 FF FE FF 81 2C "
              "41 FD FF FF 00 00 FF FF 05 01 07 06 01 08 87 61 09 01 09 88 41 FC 01 0A 89 FA 22 61 62");
}

TEST_F(ProgramEncodeTest, RefusedStatementsFailAtTheSamePoint)
{
    const struct {
        const char* name;
        uint32_t handle;
        uint32_t method;
        bool withValue;
    } cases[] = {
        {"MethodZero", 0x0102, 0, false},
        {"MethodZeroWithValue", 0x0102, 0, true},
        {"MethodBeyondTheFaithfulIds", 0x0102, 0x7FFF, false},
        {"MethodMinusOneWithoutValue", 0x0102, 0xFFFFFFFF, false},
        {"BadHandle", 0xFFFFFFFF, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        program = new (B()) Program(B());
        program->Append(Call(B(), 0x0100, 5, U(1)));
        program->Append(Call(B(), c.handle, c.method, c.withValue ? static_cast<NUVType*>(U(2)) : Void()));
        program->Append(Call(B(), 0x0101, 5, Void()));
        ExpectSameAsOneByOne(16);
        EXPECT_TRUE(Encode(std::nullopt, 0, false).error.has_value());
    }
}

} // namespace
