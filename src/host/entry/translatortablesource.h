// The source of the Translator table (translatortable.h): the host database's Translator rows,
// read through the process's HostDatabase on the table's first lookup.
#pragma once

#include "hostdatabase.h"
#include "translatorrows.h"
#include "translatortable.h"

// Installs the source that runs kTranslatorQuery through `database`.
void InstallTranslatorTableSource(HostDatabase& database);
// Installs the source on the shared HostDatabase once per process, unless a source is already
// installed; the request path calls it before every request. Nothing reaches the database
// before the table's first lookup.
void EnsureTranslatorTableSource();
