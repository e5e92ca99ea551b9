// ParseStringObject: turns a value text (the stored text form of NUV values, plus casts,
// wrapper keywords and statements with named methods) into a NUV value built in a blob.
#pragma once

#include "zmstring.h"

class MemoryBlob;
class NUVType;

// The value built in blob, or null when the text does not parse (never a partial value) or
// the blob is null. Parses are serialised by the parser's own process-wide lock, so any thread
// may call it.
NUVType* ParseStringObject(MemoryBlob* blob, ZMString text);
