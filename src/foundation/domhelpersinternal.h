// ZMTDOMHelpers: what the helper files share among themselves.
#pragma once

#include "domhelpers.h"

#include <string>

namespace ZMTDOMHelpers {

// libxml2's one-time initialisation, safe from any thread.
void EnsureLibxmlInitialized();

// LoadDocumentFromMemory with the given pugixml parse options.
DocumentPtr LoadDocumentWithOptions(const char* data, size_t size, unsigned pugiOptions);

// The document as UTF-8 markup without declaration or added white space.
std::string SerializeRaw(const Document& doc);

}  // namespace ZMTDOMHelpers
