// ParseStringObject: turns a value text (the stored text form of NUV values, plus casts,
// wrapper keywords and statements with named methods) into a NUV value built in a blob.
#pragma once

#include "zmstring.h"

#include <iosfwd>

class MemoryBlob;
class NUVType;

// The value built in blob, or null when the text does not parse (never a partial value) or
// the blob is null. Never throws: a value that cannot be built (a fixed-point number out of
// range, a blob without memory) gives null as well. Diagnostics, each led by the line number,
// go to standard error. Every parse has its own scanner and parser, so any thread may call it
// at any time. Values built before a failure stay in the blob, unused.
NUVType* ParseStringObject(MemoryBlob* blob, const ZMString& text);

// The same with the diagnostics written to the given stream.
NUVType* ParseStringObject(MemoryBlob* blob, const ZMString& text, std::ostream& diagnostics);
