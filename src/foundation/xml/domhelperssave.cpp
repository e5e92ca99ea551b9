// ZMTDOMHelpers: saving documents as UTF-8 text and to files, which are replaced atomically.
#include "domhelpers.h"
#include "domhelpersinternal.h"

#include "fileio.h"

#include <cstring>
#include <string>

namespace ZMTDOMHelpers {

namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// pugixml writes a carriage return of a text as it is, which a reader would turn into a line
// feed; a character reference keeps it. Markup itself never holds one.
class CarriageReturnKeepingWriter : public pugi::xml_writer {
public:
    explicit CarriageReturnKeepingWriter(std::string& out) : mOut(out) {}
    void write(const void* data, size_t size) override
    {
        const char* bytes = static_cast<const char*>(data);
        while (size > 0) {
            const void* found = std::memchr(bytes, '\r', size);
            const size_t run = found ? static_cast<size_t>(static_cast<const char*>(found) - bytes) : size;
            mOut.append(bytes, run);
            if (!found) break;
            mOut += "&#13;";
            bytes += run + 1;
            size -= run + 1;
        }
    }

private:
    std::string& mOut;
};

}  // namespace

std::string SaveToString(const Document& doc)
{
    std::string out = kDeclaration;
    CarriageReturnKeepingWriter writer(out);
    const unsigned flags = pugi::format_no_declaration | (doc.Preformatted() ? pugi::format_raw : pugi::format_indent);
    doc.Dom().save(writer, "\t", flags, pugi::encoding_utf8);
    return out;
}

std::string SerializeRaw(const Document& doc)
{
    std::string out;
    CarriageReturnKeepingWriter writer(out);
    doc.Dom().save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return out;
}

bool SaveDocument(const Document& doc, const ZMString& path)
{
    if (path.isNull()) return false;
    return ReplaceFileAtomically(path.str(), SaveToString(doc)) == 0;
}

}  // namespace ZMTDOMHelpers
