// The source of the Translator table (translatortable.h): the host database's Translator rows,
// read by kTranslatorQuery through the process-wide network model's query (NOM::ExecuteQuery on
// NOM::Instance) at the table's first lookup.
#pragma once

#include "translatortable.h"

// The rows of kTranslatorQuery run through NOM::Instance()->ExecuteQuery.
TranslatorTable::Rows TranslatorRowsFromModel();

// Installs the source unless one is installed already, once per process; the request path calls
// it before every request, where after the first call it is only a check. Nothing reaches the
// database before the table's first lookup.
void EnsureTranslatorTableSource();
