// TranslationMap: one Modbus map file in memory. The device-wide settings of its DeviceInfo
// element, one entry per mapped TEQ handle, the named enumerations and label lists, the
// calculation module handles, the handle exclusion list, the transaction configuration, and the
// tables derived when the map is bound to a device's object tree (Prepare).
//
// A map is filled through a TranslationMapWriter (which holds the map's lock exclusively for its
// life), optionally merged with an extension map, then shared by reference count by the
// translators, the value cache and the calculation threads, which read it through MapReader
// under the lock's shared mode. The lock is recursive: a thread holding it in either mode may
// take it again.
//
// MapReader: the look-up interface, implemented by the map (shared mode per call) and by the
// writer (no locking, its holder already owns the lock).
#pragma once

#include "critsect.h"
#include "modbusinfo.h"
#include "readerwriterlock.h"
#include "refbase.h"
#include "translatoridentity.h"
#include "transactionconfig.h"
#include "zmstring.h"
#include "zmstringdictionary.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class EnumerationInfo;
class ConfigLabelInfo;
class TranslationTree;
namespace Diagnostic {
class Trace;
}

class MapReader {
public:
    virtual ~MapReader() = default;
    // True and the entry when the handle is mapped; false and null otherwise.
    virtual bool Find(uint32_t handle, TranslationInfo*& out) const = 0;
    virtual bool Contains(uint32_t handle) const = 0;
    virtual int32_t GetCount() const = 0;
};

class TranslationMap : public RefBase, public MapReader, public TranslatorIdentity {
public:
    using Entries = std::unordered_map<uint32_t, std::unique_ptr<TranslationInfo>>;
    using EnumerationDictionary = ZMStringDictionary<IRefPtr<EnumerationInfo>>;
    using ConfigLabelDictionary = ZMStringDictionary<IRefPtr<ConfigLabelInfo>>;
    // Handle -> configuration handle.
    using ExclusionTable = std::unordered_map<uint32_t, uint32_t>;
    // ModbusAddress text -> TEQ handle, or -> number of entries.
    using AddressDictionary = ZMStringDictionary<uint32_t>;

    TranslationMap();
    ~TranslationMap() override;
    TranslationMap(const TranslationMap&) = delete;
    TranslationMap& operator=(const TranslationMap&) = delete;

    // Device-wide settings, set only by the map file reader (a merge keeps the base's).
    uint32_t lowSpeedUpdateRate = 30000;  // milliseconds
    uint32_t highSpeedUpdateRate = 10000; // milliseconds
    bool tracing = false;                 // Diagnostics EnableTracing
    bool autoCacheControlHandles = true;
    bool dateTimeValidation = false;
    int32_t timeSyncInterval = 1;         // seconds
    ZMString deviceType;
    bool globalNotAvailableDefined = false;
    uint32_t globalNotAvailableValue = 0;
    bool timeSyncWithDST = true;

    const IRefPtr<TransactionConfig>& GetTransactionConfig() const { return mTransactionConfig; }
    TransactionConfig& Config() const { return *mTransactionConfig; }

    // MapReader, each under a shared hold of the lock for the call.
    bool Find(uint32_t handle, TranslationInfo*& out) const override;
    bool Contains(uint32_t handle) const override;
    int32_t GetCount() const override;

    // The entry whose ModbusAddress text is address (through the address index; for an address
    // several entries share, the one the index keeps); false when none.
    bool FindByAddress(const ZMString& address, TranslationInfo*& out);

    // Calls visit(const TranslationInfo&) for every entry under a shared hold of the lock, in
    // ascending handle order.
    template <class Visit>
    void ForEachEntry(Visit&& visit) const
    {
        ReaderWriterLock::SharedGuard hold(&mLock);
        for (uint32_t handle : SortedHandlesLocked()) visit(static_cast<const TranslationInfo&>(*mEntries.at(handle)));
    }

    // Named lists, calculation modules and exclusions, as read (and merged). Stable after the
    // map is handed out.
    const EnumerationDictionary& SharedEnumerations() const { return mEnumerations; }
    const ConfigLabelDictionary& SharedConfigLabels() const { return mConfigLabels; }
    // The named list, or an empty pointer.
    IRefPtr<EnumerationInfo> FindSharedEnumeration(const ZMString& name) const;
    IRefPtr<ConfigLabelInfo> FindSharedConfigLabel(const ZMString& name) const;
    const std::vector<uint32_t>& CalcModuleHandles() const { return mCalcModules; }
    const ExclusionTable& ExclusionList() const { return mExclusions; }
    // The exclusion list expanded over the tree by Prepare: each excluded handle, and the setup
    // and output registers of an excluded module, with its configuration handle. A Prepare for a
    // new tree replaces it: hold the lock shared while using it.
    const ExclusionTable& ExpandedExclusions() const { return mExpandedExclusions; }
    // True and the configuration handle when handle is in the expanded exclusion table (under a
    // shared hold for the call).
    bool FindExclusion(uint32_t handle, uint32_t& configHandle) const;

    // Binds the map to a device's tree: the first call initializes the map (marks control
    // handles as setup registers), and every call with a tree of another identity stamp rebuilds
    // the expanded exclusion table. True when it did work. A handle of the exclusion list that
    // the tree lacks throws ZMXmsg "Unknown handle <h> present in HandleExclusionList."; the
    // next call with the same tree tries again.
    bool Prepare(const TranslationTree* tree);
    void Initialize();
    void MarkControlHandles();
    void UpdateTreeReferences(const TranslationTree* tree);
    void BuildHandleExclusionList(const TranslationTree& tree);
    bool IsInitialized() const { return mInitialized; }
    uint32_t PreparedTreeIdentity() const { return mPreparedTree; }

    // Built on first use, once for the life of the map.
    RefPtr<AddressDictionary> GetAddressIndex();
    RefPtr<AddressDictionary> GetSharedAddressCounts();

    // Adds the extension's named lists, entries (copies sharing their lists), calculation
    // modules, dataset blocks, invalid ranges and exclusion pairs; its device-wide settings are
    // ignored. The caller holds this map exclusively through a TranslationMapWriter. Throws
    // ZMXmsg on a duplicate, leaving what was added before in place.
    void Merge(TranslationMap& extension, const ZMString& extensionName);

    // Trace lines, written only while tracing is on, through a channel named by the trace name
    // current at the first line.
    static const ZMString& GetTraceName();
    void SetTraceName(const ZMString& prefix);
    const ZMString& TraceName() const { return mTraceName; }
    void Trace(const ZMString& text);
    void Trace(const ZMString& prefix, int64_t number);

    ReaderWriterLock& Lock() const { return mLock; }

private:
    friend class TranslationMapWriter;

    std::vector<uint32_t> SortedHandlesLocked() const;
    void MarkSetupRegister(uint32_t handle);
    void BuildAddressTables();
    void CountSharedAddress(const TranslationInfo& entry, AddressDictionary& counts) const;

    IRefPtr<TransactionConfig> mTransactionConfig;
    std::vector<uint32_t> mCalcModules;
    EnumerationDictionary mEnumerations;
    ConfigLabelDictionary mConfigLabels;
    std::mutex mAddressGuard;
    RefPtr<AddressDictionary> mAddressIndex{nullptr};
    RefPtr<AddressDictionary> mSharedAddressCounts{nullptr};
    CriticalSectionDR mPrepareGuard;
    bool mInitialized = false;
    uint32_t mPreparedTree = 0;
    std::mutex mTraceGuard;
    std::unique_ptr<Diagnostic::Trace> mTraceChannel;
    ZMString mTraceName;
    ExclusionTable mExclusions;
    ExclusionTable mExpandedExclusions;
    Entries mEntries;
    mutable ReaderWriterLock mLock;
};

// Holds a map's lock exclusively, and a reference to the map, for its whole life; fills the
// map. Its look-ups take no lock.
class TranslationMapWriter : public MapReader {
public:
    explicit TranslationMapWriter(TranslationMap* map);
    ~TranslationMapWriter() override;
    TranslationMapWriter(const TranslationMapWriter&) = delete;
    TranslationMapWriter& operator=(const TranslationMapWriter&) = delete;

    bool Find(uint32_t handle, TranslationInfo*& out) const override;
    bool Contains(uint32_t handle) const override;
    int32_t GetCount() const override;

    // False, and the map unchanged (entry dropped), when the handle is already mapped;
    // otherwise the map owns the entry under handle.
    bool Insert(uint32_t handle, std::unique_ptr<TranslationInfo> entry);
    // False when the handle is already in the exclusion list; otherwise adds the pair.
    bool AddExclusion(uint32_t handle, uint32_t configHandle);
    // False when the name is already taken; otherwise adds the list under its name.
    bool AddSharedEnumeration(const ZMString& name, const IRefPtr<EnumerationInfo>& list);
    bool AddSharedConfigLabel(const ZMString& name, const IRefPtr<ConfigLabelInfo>& list);
    void AddCalcModule(uint32_t handle);

    TranslationMap& Map() const { return *mMap; }

private:
    IRefPtr<TranslationMap> mMap;
};
