// TranslationMap's binding to a device's tree: the one-time marking of control handles as setup
// registers, the exclusion list expanded over the tree, and the address tables.
#include "translationmap.h"

#include "critsectlock.h"
#include "dynamiclabel.h"
#include "enumerationinfo.h"
#include "moduleobj.h"
#include "translationtree.h"
#include "zmxmsg.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Bucket counts by number of expanded pairs, so that large trees keep short chains.
size_t ExclusionBuckets(size_t pairs)
{
    struct Step {
        size_t atLeast;
        size_t buckets;
    };
    static constexpr Step kSteps[] = {{5001, 6113}, {4001, 5113}, {3001, 4013}, {2001, 3013}, {1001, 2113},
                                      {501, 1013},  {201, 503},   {101, 313},   {51, 103},    {21, 53}};
    for (const Step& step : kSteps)
        if (pairs >= step.atLeast) return step.buckets;
    return 0;
}

// Adds handle under configHandle when the tree has it below expectedParent; a module also adds
// its setup and output registers below itself. seen holds the handles of this pair already
// expanded: a malformed tree whose parents form a loop is expanded once round it. The modules
// are walked with a list of their own, so a deeply nested tree needs no deep stack.
void Expand(const TranslationTree& tree, uint32_t handle, uint32_t expectedParent, uint32_t configHandle,
            TranslationMap::ExclusionTable& table, std::unordered_set<uint32_t>& seen)
{
    struct Pending {
        uint32_t handle;
        uint32_t expectedParent;
    };
    std::vector<Pending> pending{{handle, expectedParent}};
    while (!pending.empty()) {
        const Pending next = pending.back();
        pending.pop_back();
        TEQObj* object = nullptr;
        if (!tree.Lookup(next.handle, object) || !object || object->ParentHandle() != next.expectedParent) continue;
        table[next.handle] = configHandle;
        if (!seen.insert(next.handle).second) continue;
        const auto* module = dynamic_cast<const ModuleObj*>(object);
        if (!module) continue;
        // Pushed in reverse, so that they are taken in list order: setups, then outputs.
        if (const ModuleObj::HandleList* outputs = module->Outputs())
            for (auto it = outputs->rbegin(); it != outputs->rend(); ++it) pending.push_back({*it, next.handle});
        if (const ModuleObj::HandleList* setups = module->Setups())
            for (auto it = setups->rbegin(); it != setups->rend(); ++it) pending.push_back({*it, next.handle});
    }
}

} // namespace

bool TranslationMap::Prepare(const TranslationTree* tree)
{
    CriticalSectionDR::Acquire guard(mPrepareGuard);
    const bool needed = !mInitialized || (tree && tree->Stamp() != mPreparedTree);
    if (!needed) return false;
    Trace("Preparing map.");
    ReaderWriterLock::ExclusiveGuard hold(&mLock);
    Initialize();
    UpdateTreeReferences(tree);
    Trace("Finished preparing map.");
    return true;
}

void TranslationMap::Initialize()
{
    if (mInitialized) return;
    Trace("Initializing map.");
    MarkControlHandles();
    mInitialized = true;
}

void TranslationMap::MarkSetupRegister(uint32_t handle)
{
    if (handle == 0) return;
    const auto found = mEntries.find(handle);
    if (found != mEntries.end()) found->second->setupRegister = true;
}

void TranslationMap::MarkControlHandles()
{
    if (!autoCacheControlHandles) return;
    Trace("Marking control handles as setup registers.");
    ReaderWriterLock::SharedGuard hold(&mLock);
    int64_t labelRefs = 0;
    int64_t valueRefs = 0;
    int64_t activeLabels = 0;
    for (const auto& [handle, entry] : mEntries) {
        if (entry->configLabelHandle != 0) {
            MarkSetupRegister(entry->configLabelHandle);
            ++labelRefs;
        }
        if (entry->configValueHandle != 0) {
            MarkSetupRegister(entry->configValueHandle);
            ++valueRefs;
        }
        if (entry->dynamicLabel && entry->dynamicLabel->IsActive()) {
            MarkSetupRegister(entry->dynamicLabel->OrdinalHandle());
            MarkSetupRegister(entry->dynamicLabel->DeviceLabelHandle());
            ++activeLabels;
        }
    }
    Trace("Config label handle references: ", labelRefs);
    Trace("Config value handle references: ", valueRefs);
    Trace("Active dynamic labels: ", activeLabels);
    int64_t namedLabels = 0;
    for (const auto& [name, list] : mConfigLabels) {
        if (list && list->TEQHandle() != 0) MarkSetupRegister(list->TEQHandle());
        ++namedLabels;
    }
    Trace("Named config label count: ", namedLabels);
    int64_t exclusions = 0;
    for (const auto& [handle, configHandle] : mExclusions) {
        if (configHandle != 0) MarkSetupRegister(configHandle);
        ++exclusions;
    }
    Trace("Handle exclusion count: ", exclusions);
}

void TranslationMap::UpdateTreeReferences(const TranslationTree* tree)
{
    if (!tree || tree->Stamp() == mPreparedTree) return;
    Trace("Updating tree references.");
    BuildHandleExclusionList(*tree);
    mPreparedTree = tree->Stamp();
}

void TranslationMap::BuildHandleExclusionList(const TranslationTree& tree)
{
    Trace("Adding tree handles to exclusion list.");
    ExclusionTable table;
    for (const auto& [handle, configHandle] : mExclusions) {
        TEQObj* object = nullptr;
        if (!tree.Lookup(handle, object) || !object)
            throw ZMXmsg(ZMString("Unknown handle ") + ZMString(std::to_string(handle)) +
                         " present in HandleExclusionList.");
        std::unordered_set<uint32_t> seen;
        Expand(tree, handle, object->ParentHandle(), configHandle, table, seen);
    }
    if (const size_t buckets = ExclusionBuckets(table.size())) table.rehash(buckets);
    mExpandedExclusions = std::move(table);
    Trace("Added tree handles: ", static_cast<int64_t>(mExpandedExclusions.size()));
}

void TranslationMap::CountSharedAddress(const TranslationInfo& entry, AddressDictionary& counts) const
{
    if (entry.configValueHandle == 0 && mExpandedExclusions.count(entry.handle) == 0) return;
    uint32_t* count = counts.Find(entry.modbusAddress);
    if (count) ++*count;
    else counts.InsertOrReplace(entry.modbusAddress, 1);
}

void TranslationMap::BuildAddressTables()
{
    RefPtr<AddressDictionary> index(new AddressDictionary);
    RefPtr<AddressDictionary> counts(new AddressDictionary);
    {
        ReaderWriterLock::SharedGuard hold(&mLock);
        // Ascending handles, so the entry an address keeps does not depend on the hashing.
        for (uint32_t handle : SortedHandlesLocked()) {
            const TranslationInfo& entry = *mEntries.at(handle);
            CountSharedAddress(entry, *counts);
            index->InsertOrReplace(entry.modbusAddress, handle);
        }
    }
    mAddressIndex = index;
    mSharedAddressCounts = counts;
}

// The map's shared hold comes before the address guard: a thread that holds the map shared and
// waits for the guard must never wait behind one that holds the guard and waits for the map.
RefPtr<TranslationMap::AddressDictionary> TranslationMap::GetAddressIndex()
{
    ReaderWriterLock::SharedGuard hold(&mLock);
    std::lock_guard<std::mutex> guard(mAddressGuard);
    if (!mAddressIndex) BuildAddressTables();
    return mAddressIndex;
}

RefPtr<TranslationMap::AddressDictionary> TranslationMap::GetSharedAddressCounts()
{
    ReaderWriterLock::SharedGuard hold(&mLock);
    std::lock_guard<std::mutex> guard(mAddressGuard);
    if (!mSharedAddressCounts) BuildAddressTables();
    return mSharedAddressCounts;
}
