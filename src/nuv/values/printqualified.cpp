// The printers of one value: PrintQualifiedValue for nested values and printed strings, and
// NUVType::PrintText for the stored form.
#include "printqualified.h"

#include "nuvtype.h"
#include "storedform.h"

#include <locale>
#include <ostream>

namespace {

bool IsUnsignedType(const NUVType& value)
{
    static const ZMString& unsignedName = MakeStaticName("UnsignedType");
    return value.ClassName() == unsignedName;
}

// Puts back the caller's format flags, precision and locale, whatever the printing did to them
// (a statement leaves the stream in hexadecimal) and also when it fails.
class StreamStateScope {
public:
    explicit StreamStateScope(std::ostream& stream)
        : mStream(stream), mFlags(stream.flags()), mPrecision(stream.precision()), mLocale(stream.getloc())
    {
    }
    ~StreamStateScope()
    {
        mStream.imbue(mLocale);
        mStream.precision(mPrecision);
        mStream.flags(mFlags);
    }
    StreamStateScope(const StreamStateScope&) = delete;
    StreamStateScope& operator=(const StreamStateScope&) = delete;

private:
    std::ostream& mStream;
    std::ios_base::fmtflags mFlags;
    std::streamsize mPrecision;
    std::locale mLocale;
};

} // namespace

bool IsNamedType(const NUVType& value)
{
    static const ZMString& noname = MakeStaticName("noname");
    static const ZMString& string = MakeStaticName("string");
    const ZMString& label = value.TypeName();
    return label != noname && label != string;
}

void PrintQualifiedValue(const NUVType* value, std::ostream& out, const char* separator)
{
    if (!value) return;
    if (!separator) separator = "";
    const bool named = IsNamedType(*value);
    out << separator;
    if (named) out << value->TypeName() << separator << "{ ";
    value->PrintValue(out, separator);
    if (IsUnsignedType(*value)) out << 'u';
    if (named) out << separator << '}';
}

void NUVType::PrintText(std::ostream& out) const
{
    const StreamStateScope restore(out);
    const StoredFormScope stored(out);
    // The stored form is read back by the parser: no digit grouping or decimal comma of
    // whatever locale the caller's stream carries.
    out.imbue(std::locale::classic());
    out.setf(std::ios_base::showbase);
    const bool named = IsNamedType(*this);
    out << "\n\t";
    if (named) out << TypeName() << "\n\t{";
    PrintValue(out, "\n\t");
    if (IsUnsignedType(*this)) out << 'u';
    if (named) out << "\n\t}";
}
