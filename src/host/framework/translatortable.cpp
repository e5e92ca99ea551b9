// The Translator table, its lazy load and the back-off after a failed load.
#include "translatortable.h"

#include "trace.h"

#include <exception>
#include <mutex>
#include <unordered_map>

namespace {

struct TableState {
    std::mutex lock;
    TranslatorTable::RowsSource source;
    bool loaded = false;
    std::unordered_map<uint16_t, TranslatorEntry> rows;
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
    std::unordered_map<uint16_t, TranslatorEntry> rows;
    try {
        for (auto& [id, entry] : state.source()) rows.insert_or_assign(id, std::move(entry));
    } catch (...) {
        state.failure = std::current_exception();
        state.failedAt = Now(state);
        throw;
    }
    state.rows = std::move(rows);
    state.loaded = true;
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
    std::lock_guard<std::mutex> guard(state.lock);
    LoadIfNeeded(state);
    const auto found = state.rows.find(id);
    if (found == state.rows.end()) return false;
    out = found->second;
    return true;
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
    state.rows.clear();
    state.failure = nullptr;
    state.failedAt = 0;
    state.retryDelayMs = kDefaultRetryDelayMs;
    state.clock = nullptr;
}
