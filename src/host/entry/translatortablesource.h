// The source of the Translator table (translatortable.h): the host database's Translator rows,
// read through the process's HostDatabase on the table's first lookup.
#pragma once

#include "hostdatabase.h"
#include "recordset.h"
#include "translatortable.h"

#include <utility>
#include <vector>

inline constexpr const char* kTranslatorTableQuery = "SELECT ID,Name,ProtocolID FROM Translator ORDER BY Translator.ID";

// The rows of a result of kTranslatorTableQuery, in its order. A NULL, a column that is not a
// number, or a number outside the 16-bit range raises ZMXmsg.
std::vector<std::pair<int16_t, TranslatorEntry>> TranslatorRowsOf(const Recordset& result);

// Installs the source that runs kTranslatorTableQuery through `database`.
void InstallTranslatorTableSource(HostDatabase& database);
// Installs the source on the shared HostDatabase once per process, unless a source is already
// installed; the request path calls it before every request. Nothing reaches the database
// before the table's first lookup.
void EnsureTranslatorTableSource();
