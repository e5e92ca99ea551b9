// TranslatorTable: the process-wide table from a translator ID to the name and protocol of
// each translator the host knows. It is read on the first lookup from the rows source that the
// host-database layer installs and kept for the life of the process; one lock guards the load,
// and lookups of the loaded table take none. IDs are 16-bit patterns: 0-65535, where the host's
// signed form -1 is 65535.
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
    using Rows = std::vector<std::pair<uint16_t, TranslatorEntry>>;
    using RowsSource = std::function<Rows()>;
    using MillisecondClock = uint64_t (*)();

    // The delay after a failed load before the next lookup loads again.
    static constexpr uint32_t kDefaultRetryDelayMs = 10000;

    // Installs the source of the rows (null removes it). The table, once loaded, stays.
    static void SetRowsSource(RowsSource source);
    // Installs the source only while none is installed; true when it was installed.
    static bool SetRowsSourceIfNone(RowsSource source);
    // The back-off after a failed load, in milliseconds (kDefaultRetryDelayMs until set).
    static void SetRetryDelay(uint32_t milliseconds);

    // Loads the table on first use, then copies the row with that ID into out; false (out
    // unchanged) when there is none. While no source is installed the table is empty and not
    // loaded; a later row with the same ID wins. The table is published only when the whole
    // load succeeded: a failing source propagates its exception and leaves the table unloaded;
    // until the retry delay has passed every lookup throws that failure again without asking
    // the source, and the first lookup after it loads again.
    static bool Lookup(uint16_t id, TranslatorEntry& out);
    // The row's Name; empty when there is none.
    static ZMString GetName(uint16_t id);

    // The clock of the retry delay (null: CLOCK_MONOTONIC milliseconds).
    static void SetClockForTesting(MillisecondClock clock);
    // Forgets the rows, the loaded mark, a failure, the source, the delay and the clock.
    static void ResetForTesting();
};
