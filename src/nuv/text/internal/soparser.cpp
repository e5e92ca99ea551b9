// StringObjectParser: tokens and the automaton's stack height, statements, methods, the choice
// among the value forms and value lists.
#include "soparser.h"

#include "arraytype.h"
#include "extendedhandletype.h"
#include "fixedpoint.h"
#include "nuvtypecontainer.h"
#include "sonumbers.h"
#include "soscanner.h"
#include "statement.h"
#include "teqmethodtable.h"
#include "voidtype.h"
#include "zmxmsg.h"

#include <new>

using T = SOToken;

bool SOIsUnsignedLiteral(int token)
{
    return token == T::DEC || token == T::DEC_LONG || token == T::HEX || token == T::HEX_LONG ||
           token == T::OCT || token == T::OCT_LONG;
}

bool SOIsNegativeLiteral(int token)
{
    return token == T::NEG || token == T::NEG_LONG;
}

bool SOStartsUnsignedValue(int token)
{
    return SOIsUnsignedLiteral(token) || token == T::KwUnsignedType || token == T::LPAREN;
}

bool SOStartsStringValue(int token)
{
    return token == T::STRING_LITERAL || token == T::KwStringType || token == T::KwCharArrayType ||
           token == T::KwChar08Array || token == T::KwEscapedChar08Array;
}

namespace {

bool StartsMethod(int token)
{
    return token == T::IDENTIFIER || SOIsNegativeLiteral(token) || token == T::KwSignedType ||
           SOStartsUnsignedValue(token);
}

} // namespace

int StringObjectParser::Parse(SO_scan& scanner)
{
    mScanner = &scanner;
    mResult = nullptr;
    mHeight = 1;
    mHaveLookahead = false;
    try {
        mResult = ObjectText();
        return 0;
    } catch (const Abort&) {
    } catch (const ZMXmsg& failure) {
        scanner.error("%s", failure.MessageRef().c_str());
    } catch (const std::bad_alloc&) {
        scanner.error("%s", "Out of memory");
    } catch (const std::exception& failure) {
        scanner.error("%s", failure.what());
    }
    return 1;
}

int StringObjectParser::Peek()
{
    if (!mHaveLookahead) {
        mLookahead = mScanner->scan();
        if (mLookahead == T::kFailed) throw Abort{};
        mLookaheadValue = mScanner->Value();
        mHaveLookahead = true;
    }
    return mLookahead;
}

SOTokenValue StringObjectParser::Shift()
{
    Peek();
    Push();
    mHaveLookahead = false;
    return std::move(mLookaheadValue);
}

void StringObjectParser::Expect(int token)
{
    if (Peek() != token) SyntaxError();
    Shift();
}

void StringObjectParser::Push()
{
    if (mHeight >= kStackDepth) Fail("Parser stack overflow");
    ++mHeight;
}

void StringObjectParser::SyntaxError()
{
    Fail("Syntax error");
}

void StringObjectParser::Fail(const char* message)
{
    mScanner->error("%s", message);
    throw Abort{};
}

NUVType* StringObjectParser::NewUnsigned(uint32_t number)
{
    return new (mBlob) UnsignedType(mBlob, number);
}

NUVType* StringObjectParser::ObjectText()
{
    const Item item = AnyValue();
    // Only a bare unsigned value needs the next token: the end makes it the value, a method
    // makes it a statement's handle.
    if (!item.isUnsignedValue) return item.value;
    const int next = Peek();
    if (next == T::kEnd) return item.value;
    if (!StartsMethod(next)) SyntaxError();
    return StatementAfterHandle(item.number);
}

NUVType* StringObjectParser::StatementAfterHandle(uint32_t handle)
{
    const uint32_t method = Method();
    NUVType* argument = nullptr;
    if (Peek() == T::LBRACE) {
        Shift();
        argument = ValueList();
        Expect(T::RBRACE);
    } else {
        argument = AnyValue().value;
    }
    auto* invocation = new (mBlob) MethodInvocation(mBlob, method, argument);
    return new (mBlob) Statement(mBlob, handle, invocation);
}

uint32_t StringObjectParser::CheckedMethod(int32_t number)
{
    if (number <= 0) Fail("Invalid method.\n");
    return static_cast<uint32_t>(number);
}

uint32_t StringObjectParser::Method()
{
    const Frame frame(*this);
    const int token = Peek();
    if (token == T::IDENTIFIER) {
        const SOTokenValue name = Shift();
        uint32_t id = 0;
        if (!FindTeqMethodIdNoCase(name.text.c_str(), id)) Fail("Invalid method.\n");
        return id;
    }
    if (SOIsNegativeLiteral(token) || token == T::KwSignedType) return CheckedMethod(SignedValue());
    if (token != T::LPAREN) return UnsignedValue();
    Shift();
    const int cast = CastKeyword({T::KwUint32, T::KwUint16, T::KwUint8, T::KwInt32, T::KwInt16, T::KwInt8});
    const uint32_t number = SOTruncateLow32(Numeral());
    if (cast == T::KwInt32 || cast == T::KwInt16 || cast == T::KwInt8)
        return CheckedMethod(static_cast<int32_t>(number));
    return number;
}

NUVTypeContainer* StringObjectParser::ValueList()
{
    const Frame frame(*this);
    auto* container = new (mBlob) NUVTypeContainer(mBlob);
    ListUntilBrace([&] { container->Append(AnyValue().value); });
    return container;
}

StringObjectParser::Item StringObjectParser::CastValue()
{
    Shift(); // "("
    const int cast =
        CastKeyword({T::KwUint32, T::KwUint16, T::KwUint8, T::KwInt32, T::KwInt16, T::KwInt8, T::KwFloat32,
                     T::KwFloat64, T::KwFloat80, T::KwFixedPointType, T::KwChar8, T::KwChar16, T::KwChar32});
    const double x = Numeral();
    switch (cast) {
    case T::KwUint32:
    case T::KwUint16:
    case T::KwUint8: {
        const uint32_t number = SOTruncateLow32(x);
        return {NewUnsigned(number), true, number};
    }
    case T::KwInt32:
    case T::KwInt16:
    case T::KwInt8:
        return {new (mBlob) SignedType(mBlob, static_cast<int32_t>(SOTruncateLow32(x)))};
    case T::KwFloat32:
        return {new (mBlob) Float32Type(mBlob, SONarrowToFloat(x))};
    case T::KwFloat64:
    case T::KwFloat80:
        return {new (mBlob) Float64Type(mBlob, x)};
    case T::KwFixedPointType: {
        const FixedPoint fixed(x);
        return {new (mBlob) FixedPointType(mBlob, fixed)};
    }
    default: {
        // A character is read as a signed 8-bit number.
        const auto c = static_cast<int8_t>(static_cast<uint8_t>(SOTruncateLow32(x) & 0xffu));
        return {new (mBlob) CharType(mBlob, static_cast<uint32_t>(static_cast<int32_t>(c)))};
    }
    }
}

StringObjectParser::Item StringObjectParser::AnyValue()
{
    const Frame frame(*this);
    const int token = Peek();
    if (SOIsUnsignedLiteral(token) || token == T::KwUnsignedType) {
        const uint32_t number = UnsignedValue();
        return {NewUnsigned(number), true, number};
    }
    if (SOIsNegativeLiteral(token) || token == T::KwSignedType)
        return {new (mBlob) SignedType(mBlob, SignedValue())};
    switch (token) {
    case T::LPAREN:
        return CastValue();
    case T::REAL_FLOAT:
        return {new (mBlob) Float32Type(mBlob, SONarrowToFloat(Shift().real))};
    case T::REAL:
    case T::REAL_LONG:
        return {new (mBlob) Float64Type(mBlob, Shift().real)};
    case T::CHAR_LITERAL: {
        const auto c = static_cast<int8_t>(static_cast<uint8_t>(Shift().text[0]));
        return {new (mBlob) CharType(mBlob, static_cast<uint32_t>(static_cast<int32_t>(c)))};
    }
    case T::KwBooleanType:
    case T::BOOL_LITERAL:
        return {BooleanValue()};
    case T::KwVoid:
        Shift();
        return {new (mBlob) VoidType(mBlob)};
    case T::KwTimeType:
        return {TimeValue()};
    case T::STRING_LITERAL:
    case T::KwStringType:
    case T::KwCharArrayType:
    case T::KwChar08Array:
    case T::KwEscapedChar08Array:
        return {NewCharArray(mBlob, StringText().c_str())};
    case T::KwStringArrayType:
    case T::KwProfileNamesType:
        return {StringArray()};
    case T::KwUnsignedArrayType:
    case T::KwActivityListType:
        return {UnsignedArray(true)};
    case T::KwCalendarDaysType:
    case T::KwProfileTableType:
        return {UnsignedArray(false)};
    case T::KwUnsignedArrayArrayType:
        return {UnsignedArrayArray()};
    case T::KwSignedArrayType:
        return {SignedArray()};
    case T::KwFloat32Array:
        return {Float32ArrayValue()};
    case T::KwHandleArrayType:
        return {HandleArray()};
    case T::KwExtendedHandleType:
    case T::HANDLE_AT_NODE:
        return {ExtendedHandle()};
    case T::KwExtendedHandleArrayType:
        return {ExtendedHandleArray()};
    case T::KwHandleType:
        return {HandleType()};
    case T::KwNodeHandleType:
        return NodeHandle(nullptr);
    case T::KwSizeType:
    case T::KwSecurityType:
    case T::KwPriorityType:
    case T::KwMethodType:
    case T::KwIndexType:
    case T::KwCounterType:
    case T::KwClassType:
        return {Wrapper()};
    case T::KwNUVTypeContainer:
        return {ContainerValue()};
    case T::KwRangeType:
        return {RangeValue()};
    case T::KwDateType:
        return {DateValue()};
    case T::KwCalendarType:
        return {CalendarValue()};
    case T::KwProfileType:
        return {ProfileValue()};
    case T::KwMethodSecurityType:
        return {MethodSecurityValue()};
    case T::KwLogRecordType:
        return {LogRecord()};
    case T::KwLogArrayType:
        return {LogArray()};
    case T::KwExceptionType:
        return {ExceptionValue()};
    case T::KwEventType:
        return {EventValue()};
    case T::KwAlarmType:
        return {AlarmValue()};
    case T::KwAlarmArray:
        return {AlarmArrayValue()};
    case T::KwWaveformType:
        return {WaveformValue()};
    default:
        SyntaxError();
    }
}
