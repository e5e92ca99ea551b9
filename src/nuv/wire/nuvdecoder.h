// The NUV binary decoder: reads the wire form of a request body (a program) or of a reply body
// (a sequence of result values) back into values built in a memory blob.
//
// Every decode keeps its state to itself, so any number of threads may decode at the same time
// (each into its own blob). The environment variable YYDEBUG, when its value starts with "y"
// or "Y" at start-up, makes every decode write a parse trace to standard error.
#pragma once

#include <cstdint>

class MemoryBlob;
class NUVType;

// Decodes length bytes at bytes into *blobSlot and returns the value: a Program for a body
// that starts with PROGRAM_KEY, otherwise the NUVTypeContainer of the body's values (empty for
// an empty body). Everything the value holds lives in that blob, so destroying the blob frees it.
//
// When *blobSlot is null a RegisteredMemoryBlob of 4096 bytes is created and stored there (the
// caller owns it from then on); if that decode throws, the new blob is destroyed and null is
// stored back. A blob the caller passed survives a failure, holding whatever was built before.
//
// Throws NUVType::ParseError with the decimal code of the failure ("Parse Error 11") for input
// the wire form refuses, and passes the value model's exceptions on unchanged for values that
// break its rules (NUVType::InvalidType, EventType::NotAHandle, ...). Throws the null-pointer
// ZMXmsg for a null slot, or for null bytes with a non-zero length.
NUVType* NuvBinaryDecode(const uint8_t* bytes, uint32_t length, MemoryBlob** blobSlot);

// The parse itself: decodes into blob and stores the value in *result (null on failure).
// Returns 0, or the NUVErrors code the parse failed with; other exceptions pass on.
int32_t NuvBinaryParseEntry(const uint8_t* bytes, uint32_t length, NUVType** result,
                            MemoryBlob* blob);

// Reads the YYDEBUG switch: the trace is on when the variable is set and its value starts with
// "y" or "Y". Run once while the module's static objects are built; a test may run it again
// after changing the variable. Returns 0.
int NuvBinaryParserInit();

// Whether decodes write the parse trace.
bool NuvBinaryTraceEnabled();
