// ZMTDOMHelpers: loading documents. A text is first checked for well-formed, namespace-correct
// XML, then parsed by pugixml. The quick check passes the plain form in one pass; any other text
// is checked by libxml2 (no DTD, entity or network is fetched, nothing is built). Encodings
// pugixml does not read are transcoded to UTF-8 by libxml2 first.
#include "domhelpers.h"
#include "domhelpersinternal.h"
#include "fileio.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

namespace ZMTDOMHelpers {

void EnsureLibxmlInitialized()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

namespace {

void IgnoreGenericError(void*, const char*, ...) {}
void IgnoreStructured(void*, xmlErrorPtr) {}

}  // namespace

LibxmlQuiet::LibxmlQuiet()
    : mGenericContext(xmlGenericErrorContext),
      mGeneric(xmlGenericError),
      mStructuredContext(xmlStructuredErrorContext),
      mStructured(xmlStructuredError)
{
    xmlSetGenericErrorFunc(nullptr, IgnoreGenericError);
    xmlSetStructuredErrorFunc(nullptr, IgnoreStructured);
}

LibxmlQuiet::~LibxmlQuiet()
{
    xmlSetGenericErrorFunc(mGenericContext, mGeneric);
    xmlSetStructuredErrorFunc(mStructuredContext, mStructured);
}

namespace {

constexpr int kCheckOptions = XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

void IgnoreStructuredError(void*, xmlErrorPtr) {}

struct WellFormedness {
    bool ok = false;
    std::string encoding;  // as declared, empty when undeclared
};

WellFormedness CheckWellFormed(const char* data, size_t size)
{
    WellFormedness result;
    if (size == 0 || size > static_cast<size_t>(INT_MAX)) return result;
    // The plain form is UTF-8 by declaration or without one.
    if (QuickWellFormed(data, size)) {
        result.ok = true;
        return result;
    }
    EnsureLibxmlInitialized();
    const LibxmlQuiet quiet;
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(data, static_cast<int>(size));
    if (!ctxt) return result;
    // A handler without callbacks: the parser checks everything and builds nothing, and an
    // entity it does not know is an error instead of a fetch.
    std::memset(ctxt->sax, 0, sizeof *ctxt->sax);
    ctxt->sax->initialized = XML_SAX2_MAGIC;
    ctxt->sax->serror = IgnoreStructuredError;
    xmlCtxtUseOptions(ctxt, kCheckOptions);
    ctxt->sax->serror = IgnoreStructuredError;
    xmlParseDocument(ctxt);
    result.ok = ctxt->wellFormed && ctxt->nsWellFormed && !ctxt->disableSAX;
    const xmlChar* declared = ctxt->input && ctxt->input->encoding ? ctxt->input->encoding : ctxt->encoding;
    if (declared) result.encoding = reinterpret_cast<const char*>(declared);
    xmlFreeParserCtxt(ctxt);
    return result;
}

bool IsPugiEncoding(std::string encoding)
{
    std::transform(encoding.begin(), encoding.end(), encoding.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return encoding.empty() || encoding == "UTF-8" || encoding == "UTF8" || encoding == "UTF-16" ||
           encoding == "UTF-16LE" || encoding == "UTF-16BE" || encoding == "UTF-32" || encoding == "UTF-32LE" ||
           encoding == "UTF-32BE" || encoding == "ISO-8859-1" || encoding == "LATIN1" || encoding == "US-ASCII" ||
           encoding == "ASCII";
}

// The document re-serialised as UTF-8 by libxml2, or empty when that fails.
std::string TranscodeToUtf8(const char* data, size_t size)
{
    std::string out;
    const LibxmlQuiet quiet;
    xmlDocPtr doc = xmlReadMemory(data, static_cast<int>(size), nullptr, nullptr, kCheckOptions);
    if (!doc) return out;
    xmlChar* text = nullptr;
    int length = 0;
    xmlDocDumpMemoryEnc(doc, &text, &length, "UTF-8");
    if (text && length > 0) out.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
    xmlFree(text);
    xmlFreeDoc(doc);
    return out;
}

constexpr unsigned kParseOptions = pugi::parse_default;

// Reads the whole file into a buffer from pugixml's allocator; false for anything but a
// readable regular file within the size limit. The file is examined before it is opened: opening
// a pipe would wait for a writer.
bool ReadFileForPugi(const char* path, void*& buffer, size_t& size)
{
    buffer = nullptr;
    size = 0;
    const std::optional<uint64_t> fileSize = RegularFileSize(path);
    if (!fileSize || *fileSize > kMaxDocumentBytes) return false;
    FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    const size_t expected = static_cast<size_t>(*fileSize);
    buffer = pugi::get_memory_allocation_function()(expected + 1);
    bool ok = buffer != nullptr;
    // The size may change while the file is read; read no more than was allotted.
    if (ok) size = std::fread(buffer, 1, expected, file);
    ok = ok && !std::ferror(file);
    std::fclose(file);
    if (!ok && buffer) {
        pugi::get_memory_deallocation_function()(buffer);
        buffer = nullptr;
    }
    return ok;
}

}  // namespace

DocumentPtr LoadDocumentFromMemory(const char* data, size_t size)
{
    return LoadDocumentWithOptions(data, size, kParseOptions);
}

DocumentPtr LoadDocumentWithOptions(const char* data, size_t size, unsigned pugiOptions)
{
    if (!data || size > kMaxDocumentBytes) return nullptr;
    const WellFormedness check = CheckWellFormed(data, size);
    if (!check.ok) return nullptr;
    DocumentPtr doc = CreateDocument();
    pugi::xml_parse_result parsed;
    if (IsPugiEncoding(check.encoding)) {
        parsed = doc->Dom().load_buffer(data, size, pugiOptions, pugi::encoding_auto);
    } else {
        const std::string utf8 = TranscodeToUtf8(data, size);
        if (utf8.empty()) return nullptr;
        parsed = doc->Dom().load_buffer(utf8.data(), utf8.size(), pugiOptions, pugi::encoding_utf8);
    }
    if (!parsed) return nullptr;
    doc->NoteNestedDeclarations();
    return doc;
}

DocumentPtr LoadDocument(const char* path)
{
    if (!path) return nullptr;
    void* buffer = nullptr;
    size_t size = 0;
    if (!ReadFileForPugi(path, buffer, size)) return nullptr;
    const char* data = static_cast<const char*>(buffer);
    const WellFormedness check = CheckWellFormed(data, size);
    if (!check.ok || !IsPugiEncoding(check.encoding)) {
        DocumentPtr doc = check.ok ? LoadDocumentFromMemory(data, size) : nullptr;
        pugi::get_memory_deallocation_function()(buffer);
        return doc;
    }
    DocumentPtr doc = CreateDocument();
    // The document takes the buffer over, also when the parse fails.
    const pugi::xml_parse_result parsed =
        doc->Dom().load_buffer_inplace_own(buffer, size, kParseOptions, pugi::encoding_auto);
    if (!parsed) return nullptr;
    doc->NoteNestedDeclarations();
    return doc;
}

}  // namespace ZMTDOMHelpers
