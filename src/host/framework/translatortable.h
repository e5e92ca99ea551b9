// TranslatorTable: the process-wide table from a translator ID to the name and protocol of
// each translator the host knows. It is read once, on the first lookup, from the rows source
// that the host-database layer installs, and kept for the life of the process; one lock guards
// the load and every lookup.
#pragma once

#include "zmstring.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct TranslatorEntry {
    ZMString Name;
    uint16_t ProtocolID = 0;
};

class TranslatorTable {
public:
    // The Translator rows (ID, entry) in the order the host database gives them.
    using RowsSource = std::function<std::vector<std::pair<int16_t, TranslatorEntry>>()>;

    // Installs the source of the rows (null removes it). The table, once loaded, stays.
    static void SetRowsSource(RowsSource source);
    // Installs the source only when none is installed; true when it was installed.
    static bool SetRowsSourceIfNone(RowsSource source);

    // Loads the table on first use, then copies the row with that ID into out; false (out
    // unchanged) when there is none. While no source is installed the table is empty and not
    // loaded; a later row with the same ID wins. A failing source propagates its exception
    // and leaves the table unloaded.
    static bool Lookup(int16_t id, TranslatorEntry& out);
    // The row's Name; empty when there is none.
    static ZMString GetName(uint16_t id);

    // Forgets the rows, the loaded mark and the source (for tests).
    static void ResetForTesting();
};
