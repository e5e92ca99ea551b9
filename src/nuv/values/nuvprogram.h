// Program: the host's request, an ordered list of statements. A program travels only as a
// top-level message body: it is never written nested in another value. Its clone is a plain
// NUVStrucArray<Statement>, which is not a Program.
#pragma once

#include "nuvstrucarray.h"
#include "statement.h"

class Program : public NUVStrucArray<Statement> {
public:
    // An empty program with an empty container.
    explicit Program(MemoryBlob* blob) : NUVStrucArray<Statement>(blob) {}

    // PROGRAM_KEY, then each statement's Encode in order; nothing after the last one.
    void Encode(NuvWriter& writer) const override;
    // Throws ZMXmsg "CantWriteProgram nuvstmt ".
    void WriteValue(NuvWriter& writer) const override;
};
