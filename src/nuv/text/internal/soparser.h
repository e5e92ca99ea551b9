// StringObjectParser: the string-object grammar as a recursive-descent parser over the tokens of
// an SO_scan, building the values of the text in a blob.
//
// The parser behaves as the grammar's LALR(1) automaton with default reductions does: it reads
// a token only where that automaton needs one (a value whose end needs no lookahead is accepted
// with the rest of the text unread), reports a syntax error at the same token, and counts the
// automaton's stack states, so nesting that would need more than kStackDepth states fails with
// "Parser stack overflow" exactly where the automaton's fixed stacks would.
#pragma once

#include "sotokens.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

class MemoryBlob;
class NUVType;
class NUVTypeContainer;
class ExtendedHandleType;
class SO_scan;

class StringObjectParser {
public:
    // The most states the automaton's stack holds, the start state included.
    static constexpr int kStackDepth = 150;

    explicit StringObjectParser(MemoryBlob* blob) : mBlob(blob) {}
    StringObjectParser(const StringObjectParser&) = delete;
    StringObjectParser& operator=(const StringObjectParser&) = delete;

    // Runs the grammar over the scanner's tokens: 0 when the text was accepted (Result then
    // holds its value), 1 on any failure, which has been reported through scanner.error (a
    // scanner failure reports itself). Exceptions of the value constructors are failures too.
    int Parse(SO_scan& scanner);
    NUVType* Result() const { return mResult; }

private:
    struct Abort {}; // thrown once a failure has been reported
    // Sets the stack height back to one state above its height at construction when it goes,
    // as the reduction of the grammar symbol whose function made it does.
    class Frame;
    // A value and, for the unsigned-value forms, its number (the only forms that a top-level
    // statement handle may take).
    struct Item {
        NUVType* value = nullptr;
        bool isUnsignedValue = false;
        uint32_t number = 0;
    };

    // --- Tokens and stack (soparser.cpp) ---------------------------------------------------
    int Peek();
    SOTokenValue Shift();
    void Expect(int token);
    // Pushes one state: the automaton's reduction of an empty form.
    void PushEmpty() { Push(); }
    void Push();
    [[noreturn]] void SyntaxError();
    [[noreturn]] void Fail(const char* message);
    // Calls element for the first element and again until the lookahead is "}", keeping the
    // stack as the left-recursive list rule does (the list is one state below each element
    // after the first).
    template <class Element> void ListUntilBrace(Element&& element);

    // --- Statements and values (soparser.cpp) ----------------------------------------------
    NUVType* ObjectText();
    NUVType* StatementAfterHandle(uint32_t handle);
    uint32_t Method();
    uint32_t CheckedMethod(int32_t number);
    Item AnyValue();
    Item CastValue();
    NUVTypeContainer* ValueList();

    // --- Numbers, texts and number arrays (soparsescalars.cpp) -----------------------------
    uint32_t UnsignedLiteral();
    int32_t NegativeLiteral();
    double Numeral();
    uint32_t UnsignedValue();
    int32_t SignedValue();
    // After "(": the cast keyword, which must be one of allowed, and ")"; returns the keyword.
    int CastKeyword(std::initializer_list<int> allowed);
    NUVType* BooleanValue();
    NUVType* TimeValue();
    NUVType* Wrapper();
    std::string StringText();
    NUVType* StringArray();
    std::vector<uint32_t> UnsignedList();
    NUVType* UnsignedArray(bool emptyAllowed);
    NUVType* UnsignedArrayArray();
    NUVType* SignedArray();
    NUVType* Float32ArrayValue();

    // --- Handles and structures (soparsestructures.cpp) ------------------------------------
    ExtendedHandleType* ExtendedHandle();
    std::string NodeNameText();
    Item NodeHandle(std::string* text);
    NUVType* ExtendedHandleArray();
    NUVType* HandleValue();
    NUVType* HandleType();
    NUVType* HandleArray();
    NUVType* UnsignedOrWrapper(int wrapperKeyword);
    NUVType* RangeValue();
    NUVType* DateValue();
    NUVType* CalendarValue();
    NUVType* ProfileValue();
    NUVType* MethodSecurityValue();
    NUVType* LogRecord();
    NUVType* LogArray();
    NUVType* ExceptionValue();
    NUVType* EventValue();
    NUVType* AlarmValue();
    NUVType* AlarmArrayValue();
    NUVType* ContainerValue();
    NUVType* WaveformValue();

    // --- Builders ----------------------------------------------------------------------------
    NUVType* NewUnsigned(uint32_t number);

    MemoryBlob* mBlob;
    SO_scan* mScanner = nullptr;
    NUVType* mResult = nullptr;
    int mHeight = 1;
    bool mHaveLookahead = false;
    int mLookahead = 0;
    SOTokenValue mLookaheadValue;
};

class StringObjectParser::Frame {
public:
    explicit Frame(StringObjectParser& parser) : mParser(parser), mBase(parser.mHeight) {}
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    ~Frame() { mParser.mHeight = mBase + 1; }

private:
    StringObjectParser& mParser;
    const int mBase;
};

template <class Element> void StringObjectParser::ListUntilBrace(Element&& element)
{
    element();
    const int listTop = mHeight;
    while (Peek() != SOToken::RBRACE) {
        element();
        mHeight = listTop;
    }
}

// Token classes of the grammar.
bool SOIsUnsignedLiteral(int token);
bool SOIsNegativeLiteral(int token);
bool SOStartsUnsignedValue(int token);
bool SOStartsStringValue(int token);
