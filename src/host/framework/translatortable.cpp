// The Translator table and its lazy load.
#include "translatortable.h"

#include <mutex>
#include <unordered_map>

namespace {

struct TableState {
    std::mutex lock;
    TranslatorTable::RowsSource source;
    bool loaded = false;
    std::unordered_map<int16_t, TranslatorEntry> rows;
};

TableState& State()
{
    // Never destroyed: lookups may run on host threads while the process exits.
    static TableState* state = new TableState;
    return *state;
}

// Called with the lock held.
void LoadIfNeeded(TableState& state)
{
    if (state.loaded || !state.source) return;
    std::vector<std::pair<int16_t, TranslatorEntry>> rows = state.source();
    for (auto& [id, entry] : rows) state.rows.insert_or_assign(id, std::move(entry));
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

bool TranslatorTable::Lookup(int16_t id, TranslatorEntry& out)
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
    Lookup(static_cast<int16_t>(id), entry);
    return entry.Name;
}

void TranslatorTable::ResetForTesting()
{
    TableState& state = State();
    std::lock_guard<std::mutex> guard(state.lock);
    state.source = nullptr;
    state.loaded = false;
    state.rows.clear();
}
