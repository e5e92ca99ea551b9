// TranslationMap: preparation against the fixture's tree (control handles, the expanded
// exclusion table, retries), the address index and its counts, the merge of the ext_ map, the
// trace lines and the writer's own look-ups.
#include "mapfixture.h"
#include "modbusinfo.h"
#include "moduleobj.h"
#include "objlist.h"
#include "trace.h"
#include "translationtree.h"
#include "treefile.h"
#include "zmxmsg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using maptest::ReadFixture;
using maptest::ReadText;

// Every call loads the file anew and gives a tree with its own stamp, which the identity checks
// rely on. The list's ownership passes from the unique_ptr to the RefPtr. EXPECT is used because a
// fatal assertion cannot stand in a function that returns a value.
IRefPtr<TranslationTree> FixtureTree()
{
    std::unique_ptr<ObjList> objects = LoadTreeFile(ZMString(maptest::FixturePath("kv6240_map_tree.dat").c_str()));
    EXPECT_TRUE(objects);
    return IRefPtr<TranslationTree>(new TranslationTree(RefPtr<ObjList>(objects.release())));
}

// Gives false both for a handle the map lacks and for an entry that is not marked, so a false
// result alone does not prove that the entry exists.
bool IsSetup(TranslationMap& map, uint32_t handle)
{
    TranslationInfo* entry = nullptr;
    return map.Find(handle, entry) && entry->setupRegister;
}

// Collects trace lines for the life of the object.
class TraceLines {
public:
    // The sink holds this object's address, so the object must stay where it was built. Lines
    // written before construction are not collected, which is why the tests create it after
    // loading their maps and trees.
    TraceLines()
    {
        Diagnostic::SetDebugSink([this](const ZMString& line) { lines.push_back(line.str()); });
    }
    ~TraceLines() { Diagnostic::SetDebugSink(nullptr); }
    std::vector<std::string> lines;
};

// Prepare returns true when it did some work and false when the map was already prepared for that
// tree.
TEST(TranslationMapPrepare, MarksControlHandlesOnceAndExpandsExclusionsPerTree)
{
    const IRefPtr<TranslationMap> map = ReadFixture("kv6240_modbus.xml");
    const IRefPtr<TranslationTree> tree = FixtureTree();
    EXPECT_FALSE(IsSetup(*map, 0x3102));
    EXPECT_TRUE(map->Prepare(tree.get()));
    EXPECT_FALSE(map->Prepare(tree.get()));
    // Label list handles (shared and local), configuration value handles, the handles of active
    // dynamic labels and the configuration handles of exclusions become setup registers.
    for (uint32_t handle : {0x3102u, 0x3100u, 0x3120u, 0x3101u}) EXPECT_TRUE(IsSetup(*map, handle)) << std::hex << handle;
    // Ordinary entries stay unmarked: handles that no label list, configuration value, active
    // dynamic label or exclusion refers to as its control.
    EXPECT_FALSE(IsSetup(*map, 0x3001));
    EXPECT_FALSE(IsSetup(*map, 0x3110));
    // Module 0x7002 excludes itself, its two setup and three output registers; 0x3001, which it
    // lists but whose parent is the root, is not among them.
    const TranslationMap::ExclusionTable expected{{0x7002, 0x3100}, {0x7101, 0x3100}, {0x7102, 0x3100}, {0x7201, 0x3100},
                                                  {0x7202, 0x3100}, {0x7203, 0x3100}, {0x3113, 0x3102}};
    // Two declared exclusions grow to seven rows: 0x7002 with its two setup and three output
    // registers makes six, and 0x3113 adds itself. Each row maps an excluded handle to its
    // configuration handle.
    EXPECT_EQ(map->ExpandedExclusions(), expected);
    uint32_t config = 0;
    // 0x7202 is not declared itself; it is found as an output of module 0x7002 and gets that
    // module's configuration handle.
    EXPECT_TRUE(map->FindExclusion(0x7202, config));
    EXPECT_EQ(config, 0x3100u);
    EXPECT_FALSE(map->FindExclusion(0x3001, config));
    EXPECT_EQ(map->PreparedTreeIdentity(), tree->Stamp());

    // A tree of another identity rebuilds the table but marks nothing again.
    TranslationInfo* wiring = nullptr;
    ASSERT_TRUE(map->Find(0x3102, wiring));
    // Cleared by hand so that a second marking pass would show: had Prepare marked again, the flag
    // would be back after the reload.
    wiring->setupRegister = false;
    // Same file and same content, but another stamp; the rebuilt table must therefore equal the
    // first one.
    const IRefPtr<TranslationTree> reloaded = FixtureTree();
    EXPECT_TRUE(map->Prepare(reloaded.get()));
    EXPECT_EQ(map->PreparedTreeIdentity(), reloaded->Stamp());
    EXPECT_FALSE(IsSetup(*map, 0x3102));
    EXPECT_EQ(map->ExpandedExclusions(), expected);
    // Without a tree an initialized map has nothing to do.
    EXPECT_FALSE(map->Prepare(nullptr));
}

// Marking needs only the map's own entries, while expanding exclusions needs the tree. The two
// parts are tested apart here.
TEST(TranslationMapPrepare, WithoutTreeOnlyInitializesAndWithoutAutoCacheMarksNothing)
{
    const IRefPtr<TranslationMap> map = ReadFixture("kv6240_modbus.xml");
    EXPECT_TRUE(map->Prepare(nullptr));
    EXPECT_TRUE(map->IsInitialized());
    // The fixture declares exclusions, but with no tree to expand them against the table stays
    // empty.
    EXPECT_TRUE(map->ExpandedExclusions().empty());
    EXPECT_TRUE(IsSetup(*map, 0x3102));
    EXPECT_FALSE(map->Prepare(nullptr));

    // Entry 2 names handle 1 as its configuration value, which would make handle 1 a setup
    // register if marking were on. Tracing is switched on by the map text itself.
    const IRefPtr<TranslationMap> manual = ReadText(
        "<Map><DeviceInfo AutoCacheControlHandles=\"0\"/><Diagnostics EnableTracing=\"1\"/>"
        "<ModbusInfo TEQHandle=\"1\" Name=\"A\" ModbusAddress=\"400001\" RequestType=\"R\" Format=\"U16-21\"/>"
        "<ModbusInfo TEQHandle=\"2\" Name=\"B\" ModbusAddress=\"400002\" RequestType=\"R\" Format=\"U16-21\" "
        "ConfigValueHandle=\"1\"/></Map>");
    TraceLines trace;
    EXPECT_TRUE(manual->Prepare(nullptr));
    EXPECT_FALSE(IsSetup(*manual, 1));
    // With no trace name set, the prefix is the bare class name. The marking and counting lines
    // are absent because that step was skipped.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"TranslationMap: Preparing map.\n", "TranslationMap: Initializing map.\n",
                                                    "TranslationMap: Finished preparing map.\n"}));
}

// The lines are compared as a whole, so their order and wording are fixed along with the counts.
TEST(TranslationMapPrepare, TraceLinesCountWhatWasMarked)
{
    const IRefPtr<TranslationMap> map = ReadFixture("kv6240_modbus.xml");
    map->tracing = true;
    map->SetTraceName("KV6240");
    const IRefPtr<TranslationTree> tree = FixtureTree();
    TraceLines trace;
    ASSERT_TRUE(map->Prepare(tree.get()));
    const std::string p = "KV6240 TranslationMap: ";
    // The exclusion count of 2 is the declared list; the 7 added tree handles are the rows of the
    // expanded table, the two declared handles among them.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{
                               p + "Preparing map.\n", p + "Initializing map.\n",
                               p + "Marking control handles as setup registers.\n",
                               p + "Config label handle references: 2\n", p + "Config value handle references: 1\n",
                               p + "Active dynamic labels: 2\n", p + "Named config label count: 1\n",
                               p + "Handle exclusion count: 2\n", p + "Updating tree references.\n",
                               p + "Adding tree handles to exclusion list.\n", p + "Added tree handles: 7\n",
                               p + "Finished preparing map.\n"}));
    // Silent while tracing is off.
    map->tracing = false;
    // Drops the lines of the preparation so that the check below sees only what the direct Trace
    // call adds.
    trace.lines.clear();
    map->Trace("quiet");
    EXPECT_TRUE(trace.lines.empty());
}

// A failed expansion must not count as done: the second attempt has to throw the same error, not
// return false as for a prepared map.
TEST(TranslationMapPrepare, ExclusionOfAHandleTheTreeLacksFailsAndIsTriedAgain)
{
    const IRefPtr<TranslationMap> map =
        ReadText("<Map><HandleExclusionList TEQHandle=\"0x9999\" ConfigTEQHandle=\"1\"/></Map>");
    const IRefPtr<TranslationTree> tree = FixtureTree();
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            map->Prepare(tree.get());
            ADD_FAILURE() << "prepared";
        } catch (const ZMXmsg& error) {
            // The map text gives the handle in hexadecimal and the message prints it in decimal:
            // 0x9999 is 39321.
            EXPECT_EQ(error.Message(), "Unknown handle 39321 present in HandleExclusionList.");
        }
        // Initialization comes before the expansion and is kept when that fails; the tree identity
        // is still 0, so the next call tries the expansion again.
        EXPECT_TRUE(map->IsInitialized());
        EXPECT_EQ(map->PreparedTreeIdentity(), 0u);
        // Neither the lock nor the guard stays held.
        EXPECT_EQ(map->Lock().HoldsOfCurrentThread().exclusive, 0);
    }
}

// Modules nested 200,000 deep, each the only output of the one above: the exclusion of the
// outermost covers them all, and expanding it needs no deeper stack than a flat tree.
TEST(TranslationMapPrepare, ExclusionExpandsOverADeeplyNestedTree)
{
    constexpr uint32_t kDepth = 200000;
    // Must equal the TEQHandle in the map text below, which excludes the outermost module.
    constexpr uint32_t kFirst = 0x100000;
    auto objects = RefPtr<ObjList>(new ObjList);
    for (uint32_t k = 0; k < kDepth; ++k) {
        // Module k has module k - 1 as its parent and k + 1 as its only output. The first hangs
        // under handle 1, and the last has no outputs, which ends the chain.
        TEQObjFields fields{.handle = kFirst + k, .classId = 511, .parentHandle = k == 0 ? 1u : kFirst + k - 1};
        if (k + 1 < kDepth) fields.outputs.emplace(TEQObjFields::HandleList{kFirst + k + 1});
        ASSERT_TRUE(objects->Insert(std::make_unique<ModuleObj>(std::move(fields))));
    }
    const IRefPtr<TranslationTree> tree(new TranslationTree(objects));
    const IRefPtr<TranslationMap> map =
        ReadText("<Map><HandleExclusionList TEQHandle=\"0x100000\" ConfigTEQHandle=\"1\"/></Map>");
    ASSERT_TRUE(map->Prepare(tree.get()));
    // One row for each module: the outermost itself and the 199,999 below it.
    EXPECT_EQ(map->ExpandedExclusions().size(), kDepth);
    uint32_t config = 0;
    // The innermost module, handle 1248575, is reached only if the expansion went all the way
    // down.
    EXPECT_TRUE(map->FindExclusion(kFirst + kDepth - 1, config));
    EXPECT_EQ(config, 1u);
}

// The index maps an address to one handle even where several entries share it; the counts cover
// far fewer addresses.
TEST(TranslationMapAddressIndex, OneHandlePerAddressAndCountsOnlyForConfigurationDependentEntries)
{
    const IRefPtr<TranslationMap> map = ReadFixture("kv6240_modbus.xml");
    ASSERT_TRUE(map->Prepare(FixtureTree().get()));
    const RefPtr<TranslationMap::AddressDictionary> index = map->GetAddressIndex();
    // 71 entries, three of which share 400304.
    EXPECT_EQ(index->Size(), 69u);
    const uint32_t* shared = index->Find("400304");
    ASSERT_TRUE(shared);
    // Any of the three handles that share the address will do; the test does not fix which one the
    // index keeps.
    EXPECT_TRUE(*shared == 0x3103 || *shared == 0x3104 || *shared == 0x3105);
    TranslationInfo* entry = nullptr;
    // The unit prefix is part of the key, so an entry of unit 2 is found only under its full
    // address text.
    ASSERT_TRUE(map->FindByAddress("2:400101", entry));
    EXPECT_EQ(entry->handle, 0x3034u);
    EXPECT_FALSE(map->FindByAddress("499999", entry));
    // entry still pointed at the previous hit, so null here proves that a failed look-up clears
    // it.
    EXPECT_EQ(entry, nullptr);
    // The configuration value entry and the excluded relay.
    const RefPtr<TranslationMap::AddressDictionary> counts = map->GetSharedAddressCounts();
    EXPECT_EQ(counts->Size(), 2u);
    ASSERT_TRUE(counts->Find("400306"));
    EXPECT_EQ(*counts->Find("400306"), 1u);
    ASSERT_TRUE(counts->Find("000001"));
    // Built once: the same tables on every call.
    EXPECT_EQ(map->GetAddressIndex().get(), index.get());
    EXPECT_EQ(map->GetSharedAddressCounts().get(), counts.get());

    // A map without entries, and never prepared, still gives tables that can be used, only empty
    // ones.
    const IRefPtr<TranslationMap> empty = ReadText("<Map/>");
    EXPECT_EQ(empty->GetSharedAddressCounts()->Size(), 0u);
    EXPECT_EQ(empty->GetAddressIndex()->Size(), 0u);
}

TEST(TranslationMapMerge, ExtensionAddsListsEntriesModulesBlocksAndExclusionsButNotSettings)
{
    const IRefPtr<TranslationMap> base = ReadFixture("kv6240_modbus.xml");
    const IRefPtr<TranslationMap> ext = ReadFixture("ext_kv6240_modbus.xml");
    const int32_t before = base->GetCount();
    {
        // Holds the map exclusively while Merge changes it. The scope ends before the checks, so
        // they run without the writer's lock.
        TranslationMapWriter writer(base.get());
        base->Merge(*ext, "ext_kv6240_modbus.xml");
    }
    // The plain sum holds because the two files have no handle in common; a shared one would make
    // Merge throw.
    EXPECT_EQ(base->GetCount(), before + ext->GetCount());
    // The base's settings stay.
    EXPECT_EQ(base->deviceType, "KV6240");
    EXPECT_EQ(base->Config().maxRequestRegisters, 125);
    EXPECT_TRUE(base->Config().multiplePresetSupported);
    EXPECT_EQ(base->lowSpeedUpdateRate, 60000u);
    EXPECT_EQ(base->Config().diagnosticFlags, 3u);
    // Lists and entries are shared with the extension; entries are copies.
    ASSERT_TRUE(base->FindSharedEnumeration("Quadrant"));
    EXPECT_EQ(base->FindSharedEnumeration("Quadrant").get(), ext->FindSharedEnumeration("Quadrant").get());
    TranslationInfo* quadrant = nullptr;
    TranslationInfo* source = nullptr;
    ASSERT_TRUE(base->Find(0x3200, quadrant));
    ASSERT_TRUE(ext->Find(0x3200, source));
    // The entry is a new object, while its enumeration and dynamic label are the same objects as
    // the extension's. A change to a list is therefore seen through both maps, a change to an
    // entry is not.
    EXPECT_NE(quadrant, source);
    EXPECT_EQ(quadrant->enumeration.get(), source->enumeration.get());
    EXPECT_EQ(quadrant->dynamicLabel.get(), source->dynamicLabel.get());
    // The copy is a plain TranslationInfo even where the extension held a ModbusInfo, so code that
    // handles merged entries cannot rely on a cast to the derived type.
    EXPECT_EQ(dynamic_cast<ModbusInfo*>(quadrant), nullptr);
    maptest::ExpectSameEntry(*quadrant, *source);
    TranslationInfo* output = nullptr;
    ASSERT_TRUE(base->Find(0x3202, output));
    // An entry from the extension points at the very list that the base now finds by name.
    EXPECT_EQ(output->configLabelInfo.get(), base->FindSharedConfigLabel("OutputLabels").get());
    // Modules and blocks with a new start are appended; the rest is skipped silently.
    EXPECT_EQ(base->CalcModuleHandles(), (std::vector<uint32_t>{0x7001, 0x7002, 0x7003}));
    using Item = TransactionConfig::RegisterItem;
    // Items are first offset, last offset and count, both ends included: 909 to 916 makes 8.
    EXPECT_EQ(base->Config().datasetAddressBlocks, (std::vector<Item>{{199, 208, 10}, {909, 916, 8}}));
    EXPECT_EQ(base->Config().invalidAddressRanges, (std::vector<Item>{{49, 98, 50}, {159, 198, 40}, {949, 998, 50}}));
    EXPECT_EQ(base->ExclusionList().size(), 3u);
    EXPECT_EQ(base->ExclusionList().at(0x3203), 0x3100u);
    // The merged map prepares against the tree of both files' handles.
    EXPECT_TRUE(base->Prepare(FixtureTree().get()));
    uint32_t config = 0;
    EXPECT_TRUE(base->FindExclusion(0x3203, config));
}

// Each case puts a single clashing element in the extension, and the error must carry the name
// passed to Merge. Handles appear in decimal: 0x3001 is 12289 and 0x3113 is 12563.
TEST(TranslationMapMerge, DuplicatesFailWithTheExtensionName)
{
    struct Case {
        const char* what;
        const char* ext;
        const char* message;
    } const cases[] = {
        {"mapped handle",
         "<ModbusInfo TEQHandle=\"0x3001\" Name=\"A\" ModbusAddress=\"400001\" RequestType=\"R\" Format=\"U16-21\"/>",
         "Found duplicate handle (12289) in ext_x.xml"},
        {"enumeration", "<EnumInfo Name=\"Wiring\"/>", "Duplicate EnumInfo entry: Wiring in ext_x.xml"},
        {"label list", "<ConfigLabelInfo Name=\"InputLabels\"/>", "Duplicate ConfigLabelInfo entry: InputLabels in ext_x.xml"},
        {"exclusion", "<HandleExclusionList TEQHandle=\"0x3113\" ConfigTEQHandle=\"1\"/>",
         "Invalid configuration for HandleExclusionList: duplicate entry for 12563 in ext_x.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The base is read afresh for each case, so nothing a failed merge may have left behind
        // reaches the next one.
        const IRefPtr<TranslationMap> base = ReadFixture("kv6240_modbus.xml");
        const IRefPtr<TranslationMap> ext = ReadText(std::string("<Map>") + c.ext + "</Map>");
        TranslationMapWriter writer(base.get());
        try {
            base->Merge(*ext, "ext_x.xml");
            ADD_FAILURE() << "merged";
        } catch (const ZMXmsg& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

// The same thread may take the write lock again and may read through the map while it holds it; a
// lock that is not recursive would block here for good.
TEST(TranslationMapLock, WriterIsRecursiveForItsOwnThread)
{
    const IRefPtr<TranslationMap> map = ReadText("<Map/>");
    {
        TranslationMapWriter writer(map.get());
        // The writer's thread reads through the map's own (shared) look-ups meanwhile.
        EXPECT_FALSE(map->Contains(5));
        ASSERT_TRUE(writer.Insert(5, std::make_unique<ModbusInfo>()));
        // A handle already present is refused with false and the count stays at 1.
        EXPECT_FALSE(writer.Insert(5, std::make_unique<ModbusInfo>()));
        EXPECT_TRUE(map->Contains(5));
        EXPECT_EQ(map->GetCount(), 1);
        {
            // A second writer on the same thread raises the hold count; its end gives back only
            // its own hold, so the count of 1 checked below belongs to the outer writer.
            TranslationMapWriter nested(map.get());
            EXPECT_EQ(nested.GetCount(), 1);
        }
        EXPECT_TRUE(writer.AddExclusion(6, 1));
        // Refused although the configuration handle differs: the excluded handle alone is the key.
        EXPECT_FALSE(writer.AddExclusion(6, 2));
        EXPECT_EQ(map->Lock().HoldsOfCurrentThread().exclusive, 1);
    }
    // Once the outer writer is gone no thread is left in the lock, so each hold taken above was
    // released.
    EXPECT_EQ(map->Lock().Snapshot().threadsInLock, 0u);
}

} // namespace
