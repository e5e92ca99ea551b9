// The stored text form's own rules on top of the printed bodies. NUVType::PrintText marks its
// stream while it prints; bodies that print floating numbers or quoted texts then make sure
// that the string-object parser reads back the value they print. Off that mark (PrintValue and
// PrintToString on a caller's stream) they print exactly as the plain bodies do.
#pragma once

#include <iosfwd>
#include <string_view>

// The keyword of a quoted text whose backslash pairs stand for their second character:
//     EscapedChar08Array { "a\"b" }
// The stored form writes it only for texts that cannot be written as a plain literal.
inline constexpr const char* kEscapedTextKeyword = "EscapedChar08Array";

// Marks stream as printing the stored form until the scope ends (then the earlier mark is
// back, also when printing fails).
class StoredFormScope {
public:
    explicit StoredFormScope(std::ios_base& stream);
    ~StoredFormScope();
    StoredFormScope(const StoredFormScope&) = delete;
    StoredFormScope& operator=(const StoredFormScope&) = delete;

private:
    std::ios_base& mStream;
    long mSaved;
};

bool IsStoredForm(std::ios_base& stream);

// Writes value as the stream's settings print it. In the stored form, a finite value whose text
// would not read back as the same number (compared at single precision when singlePrecision,
// as the parser stores a float array's elements) is written instead in general notation with
// the fewest significant digits that read back, or in scientific notation where that text would
// be a whole number beyond the 32-bit range the parser reads integers in.
void PrintReal(std::ostream& out, double value, bool singlePrecision);

// True when text is read back by the parser as the same number: a real literal, or an integer
// literal within the 32-bit range of its sign, that converts to value.
bool RealTextReadsBack(std::string_view text, double value, bool singlePrecision);

// Writes text between double quotes, nothing escaped. In the stored form, a text that would not
// scan as one string literal (a double quote outside a backslash pair, a backslash before a
// newline, an unpaired backslash at the end) is written as kEscapedTextKeyword, " { ", the text
// in double quotes with a backslash before each backslash and double quote, and " }".
void PrintQuotedText(std::ostream& out, std::string_view text);

// True when text between double quotes scans back as one string literal holding text.
bool TextScansAsLiteral(std::string_view text);

// True when an extended handle's node name printed after its "@" scans back as that whole
// name: letters, digits, underscores and dots, with a dot or with a letter or underscore first.
bool NodeNameScansAfterAt(std::string_view name);
