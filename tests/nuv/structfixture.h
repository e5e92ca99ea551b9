// The fixture of the structure and statement tests: a blob to build in, a second blob for
// values that must be refused or for clones, and short builders of the field values.
#pragma once

#include "arraytype.h"
#include "numerictypes.h"
#include "nuvprogram.h"
#include "nuvstructures.h"
#include "nuvtypecontainer.h"
#include "nuvwriter.h"
#include "wirehex.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

class StructTest : public ::testing::Test {
public:
    RegisteredMemoryBlob blob{4096};
    std::unique_ptr<RegisteredMemoryBlob> other = std::make_unique<RegisteredMemoryBlob>(4096);

    MemoryBlob* B() { return &blob; }
    MemoryBlob* O() { return other.get(); }

    static UnsignedType* U(MemoryBlob* b, uint32_t v) { return new (b) UnsignedType(b, v); }
    static SignedType* S(MemoryBlob* b, int32_t v) { return new (b) SignedType(b, v); }
    UnsignedType* U(uint32_t v) { return U(B(), v); }
    SignedType* S(int32_t v) { return S(B(), v); }
    VoidType* Void(MemoryBlob* b = nullptr) { return new (b ? b : B()) VoidType(b ? b : B()); }

    // A Char08Array of exactly the characters of text (no NUL).
    static Char08Array* Chars(MemoryBlob* b, const std::string& text)
    {
        auto* array = new (b) Char08Array(b, static_cast<uint32_t>(text.size()));
        for (size_t i = 0; i < text.size(); ++i) array->Elements()[i] = static_cast<uint8_t>(text[i]);
        return array;
    }
    Char08Array* Chars(const std::string& text) { return Chars(B(), text); }

    template <class A>
    static A* Arr(MemoryBlob* b, std::initializer_list<typename A::Element> elements)
    {
        auto* array = new (b) A(b, static_cast<uint32_t>(elements.size()));
        uint32_t i = 0;
        for (auto e : elements) array->Elements()[i++] = e;
        return array;
    }

    static NUVTypeContainer* Items(MemoryBlob* b, std::initializer_list<NUVType*> values)
    {
        auto* container = new (b) NUVTypeContainer(b);
        for (NUVType* v : values) container->Append(v);
        return container;
    }
    NUVTypeContainer* Items(std::initializer_list<NUVType*> values) { return Items(B(), values); }

    static AlarmType* Alarm(MemoryBlob* b, uint32_t h, uint32_t x, uint32_t y)
    {
        return new (b) AlarmType(b, U(b, h), U(b, x), U(b, y));
    }
    static DateType* Date(MemoryBlob* b, uint32_t x, uint32_t y, uint32_t z)
    {
        return new (b) DateType(b, U(b, x), U(b, y), U(b, z));
    }
    static Statement* Call(MemoryBlob* b, uint32_t handle, uint32_t method, NUVType* argument)
    {
        return new (b) Statement(b, handle, new (b) MethodInvocation(b, method, argument));
    }

    // The value's Encode in hexadecimal.
    static std::string Hex(const NUVType& value)
    {
        NuvWriter writer;
        value.Encode(writer);
        return ToHex(writer.Bytes());
    }
    // The bytes of NUVType::write, or the message of the exception it throws.
    static std::string Written(const NUVType& value)
    {
        NuvWriter writer;
        try {
            NUVType::write(value, writer);
        } catch (const ZMXmsg& error) {
            return error.Message().str();
        }
        return ToHex(writer.Bytes());
    }
};

// The message of the ZMXmsg (or subclass E) that body throws; fails the test if none.
template <class E = ZMXmsg, class F>
std::string ThrownMessage(F&& body)
{
    try {
        body();
    } catch (const E& error) {
        return error.Message().str();
    }
    ADD_FAILURE() << "nothing thrown";
    return {};
}
