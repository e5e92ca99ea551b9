// ZMTDOMHelpers: what the helper files share among themselves.
#pragma once

#include "domhelpers.h"

#include <libxml/xmlerror.h>

#include <string>

namespace ZMTDOMHelpers {

// libxml2's one-time initialisation, safe from any thread.
void EnsureLibxmlInitialized();

// While it lives, libxml2's messages on this thread (its error handlers are per thread) go
// nowhere instead of to the process's standard error; the previous handlers come back after.
class LibxmlQuiet {
public:
    LibxmlQuiet();
    ~LibxmlQuiet();
    LibxmlQuiet(const LibxmlQuiet&) = delete;
    LibxmlQuiet& operator=(const LibxmlQuiet&) = delete;

private:
    void* mGenericContext;
    xmlGenericErrorFunc mGeneric;
    void* mStructuredContext;
    xmlStructuredErrorFunc mStructured;
};

// True when the text is of the plain form the quick check proves well-formed and
// namespace-correct in one pass (UTF-8, ASCII names, no references, comments, CDATA sections,
// instructions or DTD); false says nothing, the full check decides.
bool QuickWellFormed(const char* data, size_t size);

// LoadDocumentFromMemory with the given pugixml parse options.
DocumentPtr LoadDocumentWithOptions(const char* data, size_t size, unsigned pugiOptions);

// The document as UTF-8 markup without declaration or added white space.
std::string SerializeRaw(const Document& doc);

}  // namespace ZMTDOMHelpers
