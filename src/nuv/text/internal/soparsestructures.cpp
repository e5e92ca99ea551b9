// StringObjectParser: handles, node names, structures and structure arrays.
#include "soparser.h"

#include "arraytype.h"
#include "nuvstrucarray.h"
#include "nuvstructures.h"
#include "nuvtypecontainer.h"
#include "sonumbers.h"

#include <new>

using T = SOToken;

namespace {

// An extended handle is written either with its keyword and braces or as one handle@node token.
// ExtendedHandle takes both, so callers use this test before calling it.
bool StartsExtendedHandle(int token)
{
    return token == T::KwExtendedHandleType || token == T::HANDLE_AT_NODE;
}

} // namespace

// Reads a number and an optional node name, in either order within the braces. The node stays
// empty when it is missing or was given as a number.
ExtendedHandleType* StringObjectParser::ExtendedHandle()
{
    const Frame frame(*this);
    uint32_t number = 0;
    std::string node;
    if (Peek() == T::HANDLE_AT_NODE) {
        // The scanner has already split this token: number holds the handle and text holds what
        // follows the @ sign.
        SOTokenValue token = Shift();
        number = token.number;
        node = std::move(token.text);
    } else {
        Expect(T::KwExtendedHandleType);
        Expect(T::LBRACE);
        // A leading number is ambiguous until the next token is seen. 5 alone gives handle 5; 5
        // and then a string gives handle 5 on that node; 7 and then 5 gives handle 5, and the 7 is
        // dropped as a node without text.
        if (SOStartsUnsignedValue(Peek())) {
            number = UnsignedValue();
            const int next = Peek();
            if (next == T::STRING_LITERAL)
                node = Shift().text;
            else if (next != T::RBRACE)
                number = UnsignedValue(); // the first number was a node name, which has no text
        } else {
            // Here the node comes first, as a string value or a NodeHandleType, and the handle
            // number must follow it.
            node = NodeNameText();
            number = UnsignedValue();
        }
        Expect(T::RBRACE);
    }
    return new (mBlob) ExtendedHandleType(mBlob, number, ZMString(node.data(), node.size()));
}

// A NodeHandleType that holds a number yields an empty string, because NodeHandle writes to the
// text only when it reads a string.
std::string StringObjectParser::NodeNameText()
{
    const Frame frame(*this);
    const int token = Peek();
    if (SOStartsStringValue(token)) return StringText();
    if (token != T::KwNodeHandleType) SyntaxError();
    std::string text;
    NodeHandle(&text);
    return text;
}

// Returns the node handle as a number or character array object. The text pointer may be null;
// when it is given, it is left untouched for a numeric node, so the caller must set it up
// beforehand.
StringObjectParser::Item StringObjectParser::NodeHandle(std::string* text)
{
    const Frame frame(*this);
    Expect(T::KwNodeHandleType);
    Expect(T::LBRACE);
    Item item;
    const int token = Peek();
    if (SOStartsUnsignedValue(token)) {
        item.value = NewUnsigned(UnsignedValue());
    } else if (SOStartsStringValue(token)) {
        std::string name = StringText();
        // The object has to be built before name is moved into the caller's string below, which
        // leaves name without its text.
        item.value = NewCharArray(mBlob, name.c_str());
        if (text) *text = std::move(name);
    } else {
        SyntaxError();
    }
    Expect(T::RBRACE);
    return item;
}

NUVType* StringObjectParser::ExtendedHandleArray()
{
    const Frame frame(*this);
    Expect(T::KwExtendedHandleArrayType);
    Expect(T::LBRACE);
    auto* array = new (mBlob) ExtendedHandleArrayType(mBlob);
    if (Peek() != T::RBRACE) {
        const Frame list(*this);
        ListUntilBrace([&] {
            const Frame element(*this);
            // A bare literal becomes an extended handle with an empty node name. Casts and
            // UnsignedType braces are not accepted as elements.
            if (SOIsUnsignedLiteral(Peek()))
                array->Append(new (mBlob) ExtendedHandleType(mBlob, UnsignedLiteral(), ZMString()));
            else if (StartsExtendedHandle(Peek()))
                array->Append(ExtendedHandle());
            else
                SyntaxError();
        });
    }
    Expect(T::RBRACE);
    return array;
}

// All forms reduce to what they hold: an ExtendedHandleType for the extended spellings, or a plain
// unsigned value otherwise. HandleType braces add no object of their own.
NUVType* StringObjectParser::HandleValue()
{
    const Frame frame(*this);
    const int token = Peek();
    if (StartsExtendedHandle(token)) return ExtendedHandle();
    if (token == T::KwHandleType) return HandleType();
    if (!SOStartsUnsignedValue(token)) SyntaxError();
    return NewUnsigned(UnsignedValue());
}

// Returns the inner value itself, so HandleType around 5 gives the same kind of object as a bare
// 5. The inner value cannot be another HandleType.
NUVType* StringObjectParser::HandleType()
{
    const Frame frame(*this);
    Expect(T::KwHandleType);
    Expect(T::LBRACE);
    NUVType* inner = nullptr;
    if (StartsExtendedHandle(Peek()))
        inner = ExtendedHandle();
    else if (SOStartsUnsignedValue(Peek()))
        inner = NewUnsigned(UnsignedValue());
    else
        SyntaxError();
    Expect(T::RBRACE);
    return inner;
}

// Like HandleType, this returns the inner array without a wrapper. The caller gets either a
// Uint32Array or an ExtendedHandleArrayType, depending on what was written.
NUVType* StringObjectParser::HandleArray()
{
    const Frame frame(*this);
    Expect(T::KwHandleArrayType);
    Expect(T::LBRACE);
    NUVType* inner = nullptr;
    const int token = Peek();
    // Empty braces do not say which kind of array was meant, so an empty unsigned array is the
    // fixed choice.
    if (token == T::RBRACE)
        inner = new (mBlob) Uint32Array(mBlob, 0u);
    else if (token == T::KwUnsignedArrayType)
        inner = UnsignedArray(true);
    else if (token == T::KwExtendedHandleArrayType)
        inner = ExtendedHandleArray();
    else
        SyntaxError();
    Expect(T::RBRACE);
    return inner;
}

// Accepts a number bare or inside the one wrapper named by the caller; any other wrapper keyword
// is a syntax error. Both spellings give the same plain unsigned object.
NUVType* StringObjectParser::UnsignedOrWrapper(int wrapperKeyword)
{
    const Frame frame(*this);
    const int token = Peek();
    if (token == wrapperKeyword) return Wrapper();
    if (!SOStartsUnsignedValue(token)) SyntaxError();
    return NewUnsigned(UnsignedValue());
}

NUVType* StringObjectParser::RangeValue()
{
    const Frame frame(*this);
    Expect(T::KwRangeType);
    Expect(T::LBRACE);
    // Each value is read in its own statement because C++ does not fix the order in which
    // constructor arguments are evaluated, and each read consumes tokens.
    const uint32_t first = UnsignedValue();
    const uint32_t last = UnsignedValue();
    Expect(T::RBRACE);
    return new (mBlob) RangeType(mBlob, first, last);
}

NUVType* StringObjectParser::DateValue()
{
    const Frame frame(*this);
    Expect(T::KwDateType);
    Expect(T::LBRACE);
    // The three parts are told apart by position alone, so the order of these reads is the order
    // in the text.
    NUVType* first = NewUnsigned(UnsignedValue());
    NUVType* second = NewUnsigned(UnsignedValue());
    NUVType* third = NewUnsigned(UnsignedValue());
    Expect(T::RBRACE);
    return new (mBlob) DateType(mBlob, first, second, third);
}

NUVType* StringObjectParser::CalendarValue()
{
    const Frame frame(*this);
    Expect(T::KwCalendarType);
    Expect(T::LBRACE);
    NUVType* date = DateValue();
    const int token = Peek();
    // UnsignedArray consumes its keyword unchecked, so the permitted ones are tested here.
    if (token != T::KwUnsignedArrayType && token != T::KwCalendarDaysType) SyntaxError();
    // UnsignedArrayType may have empty braces, whereas with CalendarDaysType they are passed to
    // the list reader.
    NUVType* entries = UnsignedArray(token == T::KwUnsignedArrayType);
    Expect(T::RBRACE);
    return new (mBlob) CalendarType(mBlob, date, entries);
}

NUVType* StringObjectParser::ProfileValue()
{
    const Frame frame(*this);
    Expect(T::KwProfileType);
    Expect(T::LBRACE);
    int token = Peek();
    if (token != T::KwProfileTableType && token != T::KwUnsignedArrayType) SyntaxError();
    // The same distinction as for the calendar entries: empty braces are let through for
    // UnsignedArrayType but not for ProfileTableType.
    NUVType* first = UnsignedArray(token == T::KwUnsignedArrayType);
    token = Peek();
    if (token != T::KwActivityListType && token != T::KwUnsignedArrayType) SyntaxError();
    // The second array may be empty under either keyword, unlike the first.
    NUVType* second = UnsignedArray(true);
    Expect(T::RBRACE);
    return new (mBlob) ProfileType(mBlob, first, second);
}

NUVType* StringObjectParser::MethodSecurityValue()
{
    const Frame frame(*this);
    Expect(T::KwMethodSecurityType);
    Expect(T::LBRACE);
    NUVType* method = UnsignedOrWrapper(T::KwMethodType);
    NUVType* level = nullptr;
    // A level without its wrapper must be a literal, whereas the method before it may also be a
    // cast or an UnsignedType.
    if (Peek() == T::KwSecurityType)
        level = Wrapper();
    else
        level = NewUnsigned(UnsignedLiteral());
    Expect(T::RBRACE);
    return new (mBlob) MethodSecurityType(mBlob, method, level);
}

NUVType* StringObjectParser::LogRecord()
{
    const Frame frame(*this);
    Expect(T::KwLogRecordType);
    Expect(T::LBRACE);
    NUVType* index = UnsignedOrWrapper(T::KwIndexType);
    // With or without the TimeType keyword the time ends up as a Float64Type, so both spellings
    // give the same record.
    NUVType* time = Peek() == T::KwTimeType ? TimeValue() : new (mBlob) Float64Type(mBlob, Numeral());
    NUVTypeContainer* values = ValueList();
    Expect(T::RBRACE);
    return new (mBlob) LogRecordType(mBlob, index, time, values);
}

NUVType* StringObjectParser::LogArray()
{
    const Frame frame(*this);
    Expect(T::KwLogArrayType);
    Expect(T::LBRACE);
    auto* array = new (mBlob) LogArrayType(mBlob);
    if (Peek() != T::RBRACE) {
        const Frame list(*this);
        // LogRecord expects its own keyword, so each element has to be written out in full as a
        // LogRecordType.
        ListUntilBrace([&] { array->Append(LogRecord()); });
    }
    Expect(T::RBRACE);
    return array;
}

// Reads a code, a value of any kind and an optional message. A missing message is passed on as a
// null pointer, which keeps it distinct from an empty string, for which an array object is made.
NUVType* StringObjectParser::ExceptionValue()
{
    const Frame frame(*this);
    Expect(T::KwExceptionType);
    Expect(T::LBRACE);
    NUVType* code = NewUnsigned(UnsignedValue());
    NUVType* value = AnyValue().value;
    NUVType* message = nullptr;
    if (SOStartsStringValue(Peek()))
        message = NewCharArray(mBlob, StringText().c_str());
    else
        PushEmpty(); // the omitted message is a form of its own
    Expect(T::RBRACE);
    return new (mBlob) ExceptionType(mBlob, code, value, message);
}

// The parts have no labels and are recognised by position: priority and code, then the handle and
// value of the cause, then those of the effect. The reads therefore have to stay in this order.
NUVType* StringObjectParser::EventValue()
{
    const Frame frame(*this);
    Expect(T::KwEventType);
    Expect(T::LBRACE);
    NUVType* priority = UnsignedOrWrapper(T::KwPriorityType);
    NUVType* code = NewUnsigned(UnsignedValue());
    NUVType* causeHandle = HandleValue();
    NUVType* causeValue = AnyValue().value;
    NUVType* effectHandle = HandleValue();
    NUVType* effectValue = AnyValue().value;
    Expect(T::RBRACE);
    return new (mBlob) EventType(mBlob, priority, code, causeHandle, causeValue, effectHandle, effectValue);
}

NUVType* StringObjectParser::AlarmValue()
{
    const Frame frame(*this);
    Expect(T::KwAlarmType);
    Expect(T::LBRACE);
    NUVType* handle = HandleValue();
    NUVType* counter = UnsignedOrWrapper(T::KwCounterType);
    NUVType* priority = UnsignedOrWrapper(T::KwPriorityType);
    // A closing brace after three parts selects the shorter constructor. It is consumed in this
    // branch, which returns before the Expect that ends the four-part form.
    if (Peek() == T::RBRACE) {
        Shift();
        return new (mBlob) AlarmType(mBlob, handle, counter, priority);
    }
    NUVType* fourth = NewUnsigned(UnsignedValue());
    Expect(T::RBRACE);
    return new (mBlob) AlarmType(mBlob, handle, counter, priority, fourth);
}

NUVType* StringObjectParser::AlarmArrayValue()
{
    const Frame frame(*this);
    Expect(T::KwAlarmArray);
    Expect(T::LBRACE);
    auto* array = new (mBlob) AlarmArray(mBlob);
    if (Peek() != T::RBRACE) {
        const Frame list(*this);
        ListUntilBrace([&] { array->Append(AlarmValue()); });
    }
    Expect(T::RBRACE);
    return array;
}

NUVType* StringObjectParser::ContainerValue()
{
    const Frame frame(*this);
    Expect(T::KwNUVTypeContainer);
    Expect(T::LBRACE);
    // ValueList is called only when something stands between the braces; an empty container is
    // made here directly.
    if (Peek() == T::RBRACE) {
        Shift();
        return new (mBlob) NUVTypeContainer(mBlob);
    }
    NUVTypeContainer* values = ValueList();
    Expect(T::RBRACE);
    // ValueList already returns a container, so it becomes the result without being wrapped again.
    return values;
}

// Reads four numbers and a SignedArrayType. The first three may be written as any numeral but are
// stored as 32-bit unsigned values; the fourth stays a double.
NUVType* StringObjectParser::WaveformValue()
{
    const Frame frame(*this);
    Expect(T::KwWaveformType);
    Expect(T::LBRACE);
    const double first = Numeral();
    const double second = Numeral();
    const double third = Numeral();
    const double fourth = Numeral();
    NUVType* samples = SignedArray();
    Expect(T::RBRACE);
    // All tokens have been read by now, so the order in which these arguments are evaluated cannot
    // change which number goes where.
    return new (mBlob)
        WaveformType(mBlob, NewUnsigned(SOTruncateLow32(first)), NewUnsigned(SOTruncateLow32(second)),
                     NewUnsigned(SOTruncateLow32(third)), new (mBlob) Float64Type(mBlob, fourth), samples);
}
