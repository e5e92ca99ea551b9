// The Translator table, its lazy load and the back-off after a failed load.
#include "translatortable.h"

#include "trace.h"

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

using RowMap = std::unordered_map<uint16_t, TranslatorEntry>;

struct TableState {
    std::mutex lock;
    TranslatorTable::RowsSource source;
    bool loaded = false;
    // The rows once loaded, for lookups without the lock: every request looks up its
    // translator, and a lock that all request threads take would make them contend for its
    // word. A published table is never changed or freed, so a lookup that has read the pointer
    // may go on reading it; a reset (tests only) unpublishes it and keeps it in `tables`.
    std::atomic<const RowMap*> published{nullptr};
    std::vector<std::unique_ptr<const RowMap>> tables; // every table published, the newest last
    std::exception_ptr failure; // the last failed load, reported until the retry is due
    uint64_t failedAt = 0;
    uint32_t retryDelayMs = TranslatorTable::kDefaultRetryDelayMs;
    TranslatorTable::MillisecondClock clock = nullptr;
};

TableState& State()
{
    // Never destroyed: lookups may run on host threads while the process exits.
    static TableState* state = new TableState;
    return *state;
}

uint64_t Now(const TableState& state)
{
    return state.clock ? state.clock() : MonotonicMilliseconds();
}

// Called with the lock held.
void LoadIfNeeded(TableState& state)
{
    if (state.loaded || !state.source) return;
    if (state.failure) {
        if (Now(state) - state.failedAt < state.retryDelayMs) std::rethrow_exception(state.failure);
        state.failure = nullptr;
    }
    RowMap rows;
    try {
        for (auto& [id, entry] : state.source()) rows.insert_or_assign(id, std::move(entry));
    } catch (...) {
        state.failure = std::current_exception();
        state.failedAt = Now(state);
        throw;
    }
    state.tables.push_back(std::make_unique<const RowMap>(std::move(rows)));
    state.loaded = true;
    state.published.store(state.tables.back().get(), std::memory_order_release);
}

bool FindRow(const RowMap& rows, uint16_t id, TranslatorEntry& out)
{
    const auto found = rows.find(id);
    if (found == rows.end()) return false;
    out = found->second;
    return true;
}

} // namespace

void TranslatorTable::SetRowsSource(RowsSource source)
{
    TableState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.source = std::move(source);
}

bool TranslatorTable::SetRowsSourceIfNone(RowsSource source)
{
    TableState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    if (state.source) return false;
    state.source = std::move(source);
    return true;
}

void TranslatorTable::SetRetryDelay(uint32_t milliseconds)
{
    TableState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.retryDelayMs = milliseconds;
}

bool TranslatorTable::Lookup(uint16_t id, TranslatorEntry& out)
{
    TableState& state = State();
    if (const RowMap* rows = state.published.load(std::memory_order_acquire)) return FindRow(*rows, id, out);
    std::lock_guard<std::mutex> guard(state.lock);
    LoadIfNeeded(state);
    // Without a source the table is empty and stays unloaded.
    const RowMap* rows = state.published.load(std::memory_order_relaxed);
    return rows && FindRow(*rows, id, out);
}

ZMString TranslatorTable::GetName(uint16_t id)
{
    TranslatorEntry entry;
    Lookup(id, entry);
    return entry.Name;
}

void TranslatorTable::SetClockForTesting(MillisecondClock clock)
{
    TableState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.clock = clock;
}

void TranslatorTable::ResetForTesting()
{
    TableState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.source = nullptr;
    state.loaded = false;
    state.published.store(nullptr, std::memory_order_release);
    state.failure = nullptr;
    state.failedAt = 0;
    state.retryDelayMs = kDefaultRetryDelayMs;
    state.clock = nullptr;
}
