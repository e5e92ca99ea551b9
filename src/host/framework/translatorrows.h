// The rows of the Translator table from the host database's answer to kTranslatorQuery:
// field 0 the ID, field 1 the Name, field 2 the ProtocolID.
#pragma once

#include "recordset.h"
#include "translatortable.h"

inline constexpr const char* kTranslatorQuery = "SELECT ID,Name,ProtocolID FROM Translator";

// Each record in order. ID and ProtocolID are 16-bit patterns: an integer (or the text, a
// whole double or a boolean that converts to one) from -32768 to 65535, a negative one taken
// as its unsigned form; a null Name is empty text. Any other field throws ZMXmsg "Translator
// row <n>: <column> is not a 16-bit number" (n from 0), "...: Name is not text" or "...: the
// record has fewer than 3 fields".
TranslatorTable::Rows TranslatorRowsFrom(const Recordset& records);
