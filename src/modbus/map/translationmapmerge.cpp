// TranslationMap::Merge: an extension ("ext_") map's lists, entries, modules, register blocks
// and exclusions added to this map.
#include "translationmap.h"

#include "enumerationinfo.h"
#include "zmxmsg.h"

#include <algorithm>
#include <string>

namespace {

ZMString Decimal(uint32_t value) { return ZMString(std::to_string(value)); }

void AppendNewStarts(std::vector<TransactionConfig::RegisterItem>& into,
                     const std::vector<TransactionConfig::RegisterItem>& from)
{
    for (const TransactionConfig::RegisterItem& item : from)
        if (!TransactionConfig::FindByStart(into, item.start)) into.push_back(item);
}

} // namespace

void TranslationMap::Merge(TranslationMap& extension, const ZMString& extensionName)
{
    // The caller's writer already holds the lock; the hold here is nested and keeps a caller
    // without one safe all the same.
    ReaderWriterLock::ExclusiveGuard own(&mLock);
    for (const auto& [name, list] : extension.mEnumerations) {
        if (mEnumerations.Find(name)) throw ZMXmsg("Duplicate EnumInfo entry: " + name + " in " + extensionName);
        mEnumerations.InsertOrReplace(name, list);
    }
    for (const auto& [name, list] : extension.mConfigLabels) {
        if (mConfigLabels.Find(name))
            throw ZMXmsg("Duplicate ConfigLabelInfo entry: " + name + " in " + extensionName);
        mConfigLabels.InsertOrReplace(name, list);
    }
    ReaderWriterLock::SharedGuard hold(&extension.mLock);
    for (uint32_t handle : extension.SortedHandlesLocked()) {
        if (mEntries.count(handle) != 0)
            throw ZMXmsg("Found duplicate handle (" + Decimal(handle) + ") in " + extensionName);
        mEntries.emplace(handle, std::make_unique<TranslationInfo>(*extension.mEntries.at(handle)));
    }
    for (uint32_t module : extension.mCalcModules)
        if (std::find(mCalcModules.begin(), mCalcModules.end(), module) == mCalcModules.end())
            mCalcModules.push_back(module);
    AppendNewStarts(mTransactionConfig->datasetAddressBlocks, extension.mTransactionConfig->datasetAddressBlocks);
    AppendNewStarts(mTransactionConfig->invalidAddressRanges, extension.mTransactionConfig->invalidAddressRanges);
    // The extension's pairs in ascending handle order, so a failure leaves the same pairs added
    // whatever the hashing.
    std::vector<std::pair<uint32_t, uint32_t>> pairs(extension.mExclusions.begin(), extension.mExclusions.end());
    std::sort(pairs.begin(), pairs.end());
    for (const auto& [handle, configHandle] : pairs) {
        if (mExclusions.count(handle) != 0)
            throw ZMXmsg("Invalid configuration for HandleExclusionList: duplicate entry for " + Decimal(handle) +
                         " in " + extensionName);
        mExclusions.emplace(handle, configHandle);
    }
}
