// StringObjectParser: numbers, casts, booleans, times, wrappers, texts and the number arrays.
#include "soparser.h"

#include "arraytype.h"
#include "nuvtypecontainer.h"
#include "sonumbers.h"
#include "stringarraytype.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

using T = SOToken;

namespace {

// Storage for the elements in blob, copied from the list.
template <class Array, class Element> Array* NewArray(MemoryBlob* blob, const std::vector<Element>& elements)
{
    // The array takes a 32-bit length, so a larger list is refused here, before the cast below
    // could cut its size short.
    if (elements.size() > std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
    auto* array = new (blob) Array(blob, static_cast<uint32_t>(elements.size()));
    // An empty vector may return a null data(), which memcpy must not be given even for zero
    // bytes.
    if (!elements.empty()) std::memcpy(array->Elements(), elements.data(), elements.size() * sizeof(Element));
    return array;
}

// Each backslash pair as its second character (a literal holds no unpaired backslash).
std::string Unescaped(const std::string& text)
{
    std::string plain;
    plain.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The backslash is skipped and the next character is copied as it stands, so \n gives the
        // letter n and not a newline, and two backslashes give one. Skipping also keeps the second
        // backslash of a pair from starting a new pair.
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

} // namespace

uint32_t StringObjectParser::UnsignedLiteral()
{
    const Frame frame(*this);
    if (!SOIsUnsignedLiteral(Peek())) SyntaxError();
    return Shift().number;
}

int32_t StringObjectParser::NegativeLiteral()
{
    const Frame frame(*this);
    if (!SOIsNegativeLiteral(Peek())) SyntaxError();
    return Shift().negative;
}

// Accepts each kind of literal that has a numeric value and widens it to double, which holds every
// 32-bit integer exactly. The kind of literal is lost, so callers that need an integer convert the
// result themselves.
double StringObjectParser::Numeral()
{
    const Frame frame(*this);
    const int token = Peek();
    if (token == T::REAL || token == T::REAL_FLOAT || token == T::REAL_LONG) return Shift().real;
    if (SOIsUnsignedLiteral(token)) return UnsignedLiteral();
    if (SOIsNegativeLiteral(token)) return NegativeLiteral();
    // The character counts as a signed byte: one with code 255 gives -1.0, not 255.0. The first
    // cast makes this independent of whether plain char is signed.
    if (token == T::CHAR_LITERAL) return static_cast<int8_t>(static_cast<uint8_t>(Shift().text[0]));
    if (token == T::BOOL_LITERAL) return Shift().number;
    // No return follows, so SyntaxError must not come back to its caller.
    SyntaxError();
}

// Expects the opening parenthesis to be consumed already, and consumes the closing one itself. The
// number being cast is left for the caller to read.
int StringObjectParser::CastKeyword(std::initializer_list<int> allowed)
{
    const int keyword = Peek();
    if (std::find(allowed.begin(), allowed.end(), keyword) == allowed.end()) SyntaxError();
    Shift();
    Expect(T::RPAREN);
    return keyword;
}

// Reads a bare literal, a literal inside UnsignedType braces, or a cast followed by a number. Only
// the cast form goes through Numeral, so it alone admits negative, real, character and boolean
// literals; the other two insist on an unsigned literal.
uint32_t StringObjectParser::UnsignedValue()
{
    const Frame frame(*this);
    const int token = Peek();
    if (SOIsUnsignedLiteral(token)) return UnsignedLiteral();
    if (token == T::KwUnsignedType) {
        Shift();
        Expect(T::LBRACE);
        const uint32_t number = UnsignedLiteral();
        Expect(T::RBRACE);
        return number;
    }
    if (token != T::LPAREN) SyntaxError();
    Shift();
    // The narrower casts keep all 32 bits as the widest does.
    CastKeyword({T::KwUint32, T::KwUint16, T::KwUint8});
    return SOTruncateLow32(Numeral());
}

// Only negative literals pass, bare or in SignedType braces. A number without a minus sign is a
// syntax error here, so a caller that wants both signs has to test for the unsigned form itself.
int32_t StringObjectParser::SignedValue()
{
    const Frame frame(*this);
    if (Peek() != T::KwSignedType) return NegativeLiteral();
    Shift();
    Expect(T::LBRACE);
    const int32_t number = NegativeLiteral();
    Expect(T::RBRACE);
    return number;
}

// The number in the braces is handed on as read, without being reduced to 0 or 1, so BooleanType
// receives the full 32-bit value.
NUVType* StringObjectParser::BooleanValue()
{
    const Frame frame(*this);
    if (Peek() == T::BOOL_LITERAL) return new (mBlob) BooleanType(mBlob, Shift().number);
    Expect(T::KwBooleanType);
    Expect(T::LBRACE);
    // A negative literal keeps its bit pattern: -1 becomes 4294967295.
    const uint32_t raw =
        SOIsNegativeLiteral(Peek()) ? static_cast<uint32_t>(NegativeLiteral()) : UnsignedLiteral();
    Expect(T::RBRACE);
    return new (mBlob) BooleanType(mBlob, raw);
}

// The result is a plain Float64Type, the same as LogRecord builds from a bare number, so the
// TimeType keyword leaves no trace in the object.
NUVType* StringObjectParser::TimeValue()
{
    const Frame frame(*this);
    Expect(T::KwTimeType);
    Expect(T::LBRACE);
    const double seconds = Numeral();
    Expect(T::RBRACE);
    return new (mBlob) Float64Type(mBlob, seconds);
}

// Takes the keyword without looking at it, so the caller must have checked it with Peek. The
// result is a plain unsigned value that no longer tells which wrapper was written.
NUVType* StringObjectParser::Wrapper()
{
    const Frame frame(*this);
    Shift(); // the wrapper keyword
    Expect(T::LBRACE);
    const uint32_t number = UnsignedValue();
    Expect(T::RBRACE);
    return NewUnsigned(number);
}

// A bare literal and the braced forms give the text with its backslash pairs untouched; only
// EscapedChar08Array has them resolved. The keyword is kept in token because that choice is made
// after it has been consumed.
std::string StringObjectParser::StringText()
{
    const Frame frame(*this);
    const int token = Peek();
    if (token == T::STRING_LITERAL) return Shift().text;
    if (!SOStartsStringValue(token)) SyntaxError();
    Shift();
    Expect(T::LBRACE);
    if (Peek() != T::STRING_LITERAL) SyntaxError();
    std::string text = Shift().text;
    Expect(T::RBRACE);
    return token == T::KwEscapedChar08Array ? Unescaped(text) : text;
}

NUVType* StringObjectParser::StringArray()
{
    const Frame frame(*this);
    // This has to be read before the Shift below, which consumes the keyword that decides it.
    const bool emptyAllowed = Peek() == T::KwStringArrayType; // ProfileNamesType needs a string
    Shift();
    Expect(T::LBRACE);
    auto* strings = new (mBlob) StringArrayType(mBlob);
    // Empty braces bypass the list only for StringArrayType. With ProfileNamesType the closing
    // brace goes to the list reader.
    if (Peek() != T::RBRACE || !emptyAllowed) {
        const Frame list(*this);
        ListUntilBrace([&] { strings->Strings()->Append(NewCharArray(mBlob, StringText().c_str())); });
    }
    Expect(T::RBRACE);
    return strings;
}

// Reads the elements only. The caller consumes the opening brace before the call and the closing
// brace after it.
std::vector<uint32_t> StringObjectParser::UnsignedList()
{
    const Frame frame(*this);
    std::vector<uint32_t> numbers;
    ListUntilBrace([&] { numbers.push_back(UnsignedValue()); });
    return numbers;
}

// Four keywords share this reader and all give a Uint32Array, so the caller must check the keyword
// first and say through emptyAllowed whether empty braces are valid for it. The numbers are
// gathered in a vector because the array needs its length when it is constructed.
NUVType* StringObjectParser::UnsignedArray(bool emptyAllowed)
{
    const Frame frame(*this);
    Shift(); // UnsignedArrayType, ActivityListType, CalendarDaysType or ProfileTableType
    Expect(T::LBRACE);
    std::vector<uint32_t> numbers;
    if (Peek() != T::RBRACE || !emptyAllowed) numbers = UnsignedList();
    Expect(T::RBRACE);
    return NewArray<Uint32Array>(mBlob, numbers);
}

NUVType* StringObjectParser::UnsignedArrayArray()
{
    const Frame frame(*this);
    Shift();
    Expect(T::LBRACE);
    auto* arrays = new (mBlob) UnsignedArrayArrayType(mBlob);
    if (Peek() != T::RBRACE) {
        const Frame list(*this);
        ListUntilBrace([&] {
            // UnsignedArray would accept any keyword here, so this test is what keeps the other
            // list types out of the nested array. The inner arrays may be empty, as may the outer
            // one.
            if (Peek() != T::KwUnsignedArrayType) SyntaxError();
            arrays->Arrays()->Append(UnsignedArray(true));
        });
    }
    Expect(T::RBRACE);
    return arrays;
}

// The elements are bare literals of either sign; casts and the braced number forms are not
// accepted, since neither literal reader handles them.
NUVType* StringObjectParser::SignedArray()
{
    const Frame frame(*this);
    Expect(T::KwSignedArrayType);
    Expect(T::LBRACE);
    std::vector<int32_t> numbers;
    if (Peek() != T::RBRACE) {
        const Frame list(*this);
        ListUntilBrace([&] {
            const int token = Peek();
            // Negative literals are stored as they are. An unsigned one keeps its 32 bits, so
            // 2147483648 is stored as -2147483648 and 4294967295 as -1.
            if (SOIsNegativeLiteral(token))
                numbers.push_back(NegativeLiteral());
            else
                numbers.push_back(static_cast<int32_t>(UnsignedLiteral()));
        });
    }
    Expect(T::RBRACE);
    return NewArray<Sint32Array>(mBlob, numbers);
}

NUVType* StringObjectParser::Float32ArrayValue()
{
    const Frame frame(*this);
    Shift();
    Expect(T::LBRACE);
    std::vector<float> numbers;
    if (Peek() != T::RBRACE) {
        const Frame list(*this);
        // Numeral lets integers, characters and booleans stand beside reals in the list; each is
        // read as a double first and narrowed afterwards.
        ListUntilBrace([&] { numbers.push_back(SONarrowToFloat(Numeral())); });
    }
    Expect(T::RBRACE);
    return NewArray<Float32Array>(mBlob, numbers);
}
