// ParseStringObject: one scanner and one parser per text, so parses need no lock.
#include "stringobjectparser.h"

#include "soparser.h"
#include "soscanner.h"

#include <iostream>

NUVType* ParseStringObject(MemoryBlob* blob, const ZMString& text)
{
    return ParseStringObject(blob, text, std::cerr);
}

NUVType* ParseStringObject(MemoryBlob* blob, const ZMString& text, std::ostream& diagnostics)
{
    if (!blob) return nullptr;
    try {
        stringobj_scanner scanner(text.c_str());
        scanner.SetDiagnostics(diagnostics);
        StringObjectParser parser(blob);
        return parser.Parse(scanner) == 0 ? parser.Result() : nullptr;
    } catch (...) {
        // Memory for a token ran out, or a diagnostic could not be written.
        return nullptr;
    }
}
