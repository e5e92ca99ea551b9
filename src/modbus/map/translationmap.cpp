// TranslationMap: construction, the look-ups, the named lists, the trace lines, and the writer
// that fills the map under its exclusive lock.
#include "translationmap.h"

#include "enumerationinfo.h"
#include "trace.h"
#include "zmxmsg.h"

#include <algorithm>
#include <string>

// Keeps the entries in a hash table owned by the map and guards them with a reader-writer lock.
// The map's entry look-ups take the lock in shared mode for each call, while a writer takes it
// exclusively when constructed, fills the tables without further locking and releases it when
// destroyed. An address look-up goes through the index to a handle and then through the normal
// look-up. The named lists are read without the lock and must not change while others use them.
// Trace lines have a mutex of their own.
TranslationMap::TranslationMap() : mTransactionConfig(new TransactionConfig), mTraceName(GetTraceName())
{
    mEntries.reserve(11);
}

TranslationMap::~TranslationMap() = default;

// The lock covers the look-up only. The entry returned still belongs to the map and is used after
// the lock is released.
bool TranslationMap::Find(uint32_t handle, TranslationInfo*& out) const
{
    ReaderWriterLock::SharedGuard hold(&mLock);
    const auto found = mEntries.find(handle);
    out = found == mEntries.end() ? nullptr : found->second.get();
    return out != nullptr;
}

bool TranslationMap::Contains(uint32_t handle) const
{
    ReaderWriterLock::SharedGuard hold(&mLock);
    return mEntries.count(handle) != 0;
}

int32_t TranslationMap::GetCount() const
{
    ReaderWriterLock::SharedGuard hold(&mLock);
    return static_cast<int32_t>(mEntries.size());
}

bool TranslationMap::FindByAddress(const ZMString& address, TranslationInfo*& out)
{
    out = nullptr;
    // The local reference keeps the index alive while handle points into it.
    const RefPtr<AddressDictionary> index = GetAddressIndex();
    const uint32_t* handle = index->Find(address);
    return handle && Find(*handle, out);
}

// Takes no lock itself: the caller must hold it, as ForEachEntry does.
std::vector<uint32_t> TranslationMap::SortedHandlesLocked() const
{
    std::vector<uint32_t> handles;
    handles.reserve(mEntries.size());
    for (const auto& [handle, entry] : mEntries) handles.push_back(handle);
    std::sort(handles.begin(), handles.end());
    return handles;
}

IRefPtr<EnumerationInfo> TranslationMap::FindSharedEnumeration(const ZMString& name) const
{
    const IRefPtr<EnumerationInfo>* found = mEnumerations.Find(name);
    return found ? *found : IRefPtr<EnumerationInfo>();
}

IRefPtr<ConfigLabelInfo> TranslationMap::FindSharedConfigLabel(const ZMString& name) const
{
    const IRefPtr<ConfigLabelInfo>* found = mConfigLabels.Find(name);
    return found ? *found : IRefPtr<ConfigLabelInfo>();
}

// Leaves configHandle untouched when the handle is not excluded.
bool TranslationMap::FindExclusion(uint32_t handle, uint32_t& configHandle) const
{
    // A preparation for a new tree replaces the table under the exclusive mode.
    ReaderWriterLock::SharedGuard hold(&mLock);
    const auto found = mExpandedExclusions.find(handle);
    if (found == mExpandedExclusions.end()) return false;
    configHandle = found->second;
    return true;
}

const ZMString& TranslationMap::GetTraceName()
{
    static const ZMString name("TranslationMap");
    return name;
}

void TranslationMap::SetTraceName(const ZMString& prefix)
{
    std::lock_guard<std::mutex> hold(mTraceGuard);
    // Prefix Dev1 gives "Dev1 TranslationMap"; an empty prefix restores the plain name.
    mTraceName = prefix.length() ? prefix + " " + GetTraceName() : GetTraceName();
}

void TranslationMap::Trace(const ZMString& text)
{
    if (!tracing) return;
    std::lock_guard<std::mutex> hold(mTraceGuard);
    if (!mTraceChannel) {
        mTraceChannel = std::make_unique<Diagnostic::Trace>(mTraceName);
        mTraceChannel->enabled = true;
    }
    mTraceChannel->Write(mTraceName, text);
}

void TranslationMap::Trace(const ZMString& prefix, int64_t number)
{
    if (!tracing) return;
    // No trace mutex may be held here, as the call takes it and std::mutex is not recursive.
    Trace(prefix + ZMString(std::to_string(number)));
}

TranslationMapWriter::TranslationMapWriter(TranslationMap* map) : mMap(map)
{
    if (!mMap) ThrowNullPointer();
    // Comes last because the destructor does not run when a constructor throws, so the lock would
    // stay held.
    mMap->mLock.AcquireExclusive();
}

// The body runs before the member reference is dropped, so the map outlives the release of its
// lock.
TranslationMapWriter::~TranslationMapWriter() { mMap->mLock.ReleaseExclusive(); }

bool TranslationMapWriter::Find(uint32_t handle, TranslationInfo*& out) const
{
    const auto found = mMap->mEntries.find(handle);
    out = found == mMap->mEntries.end() ? nullptr : found->second.get();
    return out != nullptr;
}

bool TranslationMapWriter::Contains(uint32_t handle) const { return mMap->mEntries.count(handle) != 0; }

int32_t TranslationMapWriter::GetCount() const { return static_cast<int32_t>(mMap->mEntries.size()); }

bool TranslationMapWriter::Insert(uint32_t handle, std::unique_ptr<TranslationInfo> entry)
{
    // Find reports a null entry as unmapped and ForEachEntry dereferences without a test, so null
    // must not get into the table.
    if (!entry) ThrowNullPointer();
    return mMap->mEntries.emplace(handle, std::move(entry)).second;
}

bool TranslationMapWriter::AddExclusion(uint32_t handle, uint32_t configHandle)
{
    return mMap->mExclusions.emplace(handle, configHandle).second;
}

bool TranslationMapWriter::AddSharedEnumeration(const ZMString& name, const IRefPtr<EnumerationInfo>& list)
{
    // Tested first because InsertOrReplace would overwrite the list already there.
    if (mMap->mEnumerations.Find(name)) return false;
    mMap->mEnumerations.InsertOrReplace(name, list);
    return true;
}

bool TranslationMapWriter::AddSharedConfigLabel(const ZMString& name, const IRefPtr<ConfigLabelInfo>& list)
{
    if (mMap->mConfigLabels.Find(name)) return false;
    mMap->mConfigLabels.InsertOrReplace(name, list);
    return true;
}

// Keeps the order of the calls and does not filter repeated handles.
void TranslationMapWriter::AddCalcModule(uint32_t handle) { mMap->mCalcModules.push_back(handle); }
