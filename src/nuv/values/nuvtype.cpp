// The root value class: default operations, exceptions and the blob text helper.
#include "nuvtype.h"

#include "printqualified.h"

#include <cstring>
#include <locale>
#include <mutex>
#include <sstream>
#include <string>
#include <unordered_map>

NUV_DEFINE_ABSTRACT_NAMES(NUVType, "NUVType", "TEQType")

const ZMString& MakeStaticName(const char* text)
{
    // One string per text: a class's name and the element name an array asks for are then the
    // same object, so the element test of an append compares addresses, not characters.
    static auto* const lock = new std::mutex;
    static auto* const names = new std::unordered_map<std::string, const ZMString*>;
    if (!text) text = "";
    std::lock_guard<std::mutex> hold(*lock);
    const ZMString*& name = (*names)[text];
    if (!name) name = new ZMString(text);
    return *name;
}

NUVType::BadIndex::BadIndex() : Exceptions(ZMString("Bad Index")) {}
NUVType::BadIndex::BadIndex(const ZMString& text) : Exceptions(text) {}

NUVType::InvalidType::InvalidType() : Exceptions(ZMString("Invalid Type")) {}

NUVType::InvalidType NUVType::InvalidType::Invalid(const ZMString& expected, const ZMString& actual)
{
    return InvalidType(FromText{}, "InvalidType::Invalid dynamic_cast<" + expected + ">(" + actual + ")");
}

NUVType::FromWrongBlob::FromWrongBlob()
    : Exceptions(ZMString("NUVType::FromWrongBlob(): inserted into one from a different blob"))
{
}

NUVType::ParseError::ParseError(const ZMString& message) : Exceptions("Parse Error " + message) {}

void NUVType::RaiseNotANewType() const
{
    throw InvalidType::Invalid("Not a NewType", ClassName());
}

void NUVType::ThrowFromWrongBlob()
{
    throw FromWrongBlob();
}

void NUVType::PrintValue(std::ostream&, const char*) const {}

ZMString NUVType::ToString(int flags, int digits, bool squeeze) const
{
    return PrintToString(flags, digits, squeeze);
}

namespace {

// Each pair of blanks becomes one blank, the search going on after the blank just written,
// so four blanks in a row become two and three become two.
void SqueezeBlankPairs(ZMString& text)
{
    size_t p = text.Index("  ", 0);
    while (p != ZMString::NPOS) {
        text.Replace(p, 2, " ", 1);
        p = text.Index("  ", p + 1);
    }
}

} // namespace

ZMString NUVType::PrintToString(int flags, int precision, bool squeeze) const
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(static_cast<std::ios_base::fmtflags>(flags & 0xFFFF));
    out.precision(ClampPrecision(precision));
    PrintQualifiedValue(this, out, "\n\t");
    // The text ends at its first NUL, as a C string taken from the stream would.
    const std::string& printed = out.str();
    ZMString result(printed.c_str());
    if (squeeze) {
        ReplaceMatchesWithBlank(ZMCharClass("\n\r\t"), result);
        SqueezeBlankPairs(result);
    }
    return result;
}

void NUVType::WriteValue(NuvWriter& writer) const
{
    Encode(writer);
}

ZMString BadIndexText(uint32_t index, uint32_t last)
{
    return "Bad Index " + ZMString(std::to_string(index)) + " Should be between 0 and " +
           ZMString(std::to_string(last));
}

char* MemoryBlobStrDup(const char* text, MemoryBlob* blob)
{
    if (!text) text = "";
    const size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(NonNull(blob)->allocate(length + 12));
    std::memcpy(copy, text, length + 1);
    return copy;
}
