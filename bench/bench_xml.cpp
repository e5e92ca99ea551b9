// XML tree files: loading a generated 5,000-object device tree saved as XML (LoadTreeFile:
// well-formedness check, DOM parse, reading every element) beside a bare pugixml parse of the
// same file, destroying the loaded tree, and writing the tree's document. BM_LoadTreeFileXml
// reports its time as a multiple of the bare parse (counter "x_pugixml").
#include "boolobj.h"
#include "boundedobj.h"
#include "domhelpers.h"
#include "enumobj.h"
#include "managerobj.h"
#include "objlist.h"
#include "pugixmlreference.h"
#include "treefile.h"
#include "xmltree.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

namespace H = ZMTDOMHelpers;

// Ten managers of 998 modules, each module with an output, a bounded and an enumerated setup
// and a boolean register: 5,000 objects, nested in the document as the writer nests them.
constexpr uint32_t kModules = 998;

// Adds one module and its four registers. The counter next is carried from call to call, so module
// 0 takes handles 0x10000 to 0x10003 and module 1 starts at 0x10004. The modules' own handles end
// at 0x73E5, below that range, so the two never collide.
void AddModule(ObjList& tree, uint32_t m, uint32_t& next)
{
    const uint32_t module = 0x7000 + m;
    auto outputs = std::make_unique<ModuleObj::HandleList>();
    auto setups = std::make_unique<ModuleObj::HandleList>();
    // The handle is listed before the insert because building the object advances next; in the
    // other order the list would name the following register. The same holds for the three
    // registers below.
    outputs->push_back(next);
    // The value text varies with m so that the registers don't all carry the same number: module 0
    // gets 230.25, module 16 gets 246.25, and module 17 starts again at 230.25.
    tree.Insert(std::make_unique<RegisterObj>(
        TEQObjFields{.handle = next++,
                     .classId = 23,
                     .parentHandle = module,
                     .name = "Out",
                     .label = NewText(ZMString("Output " + std::to_string(m))),
                     .time = 1704067200 + m,
                     .valueText = NewText(ZMString("\n\t" + std::to_string(230 + m % 17) + ".25"))}));
    setups->push_back(next);
    tree.Insert(std::make_unique<BoundedObj>(
        TEQObjFields{.handle = next++,
                     .classId = 24,
                     .parentHandle = module,
                     .name = "Interval",
                     .bounds = std::make_unique<BoundedObj::BoundList>(BoundedObj::BoundList{1, 3600})}));
    auto options = std::make_unique<EnumObj::OptionTable>(2);
    options->InsertKeyAndValue(0, ZMString("Free Run"));
    options->InsertKeyAndValue(1, ZMString("Hour"));
    setups->push_back(next);
    tree.Insert(std::make_unique<EnumObj>(TEQObjFields{.handle = next++,
                                                       .classId = 22,
                                                       .parentHandle = module,
                                                       .name = "Mode",
                                                       .valueText = NewText("\n\t1u"),
                                                       .options = std::move(options)}));
    outputs->push_back(next);
    tree.Insert(std::make_unique<BoolObj>(TEQObjFields{.handle = next++,
                                                       .classId = 21,
                                                       .parentHandle = module,
                                                       .name = "State",
                                                       .valueText = NewText("\n\ttrue"),
                                                       .onLabel = NewText("On"),
                                                       .offLabel = NewText("Off"),
                                                       .onName = NewText("On"),
                                                       .offName = NewText("Off")}));
    // The module goes in last because its two handle lists are moved into it and must be complete
    // by then: Out and State as outputs, Interval and Mode as setups. Its single input, 0x3001, is
    // the handle of no object in this tree.
    tree.Insert(std::make_unique<ModuleObj>(
        TEQObjFields{.handle = module,
                     .classId = 511,
                     .parentHandle = 0x6000 + m % 10,
                     .name = ZMString("Min" + std::to_string(m)),
                     .state = 1,
                     .setupCounter = 3,
                     .updatePeriod = NewText("15 min"),
                     .inputs = std::make_unique<ModuleObj::InputList>(1, CompleteObjectHandle(0x3001)),
                     .outputs = std::move(outputs),
                     .setups = std::move(setups)}));
}

// Each of the 998 modules brings five objects, 4,990 in all, and the ten managers make 5,000. A
// change to kModules or to the number of registers in AddModule changes the size that the results
// are reported for.
std::unique_ptr<ObjList> BuildTree()
{
    auto tree = std::make_unique<ObjList>();
    uint32_t next = 0x10000;
    for (uint32_t m = 0; m < kModules; ++m) AddModule(*tree, m, next);
    for (uint32_t g = 0; g < 10; ++g) {
        auto outputs = std::make_unique<ModuleObj::HandleList>();
        // The step of 10 selects the modules whose parentHandle AddModule set to this manager, so
        // the two places must use the same divisor. Manager 0 lists modules 0, 10, up to 990,
        // which is 100 of them; managers 8 and 9 list 99 each.
        for (uint32_t m = g; m < kModules; m += 10) outputs->push_back(0x7000 + m);
        tree->Insert(std::make_unique<ManagerObj>(TEQObjFields{.handle = 0x6000 + g,
                                                               .classId = 2000,
                                                               .parentHandle = 1,
                                                               .name = ZMString("Manager" + std::to_string(g)),
                                                               .state = 1,
                                                               .outputs = std::move(outputs),
                                                               .managedClass = 511,
                                                               .capacity = kModules / 10,
                                                               .collectiveState = 1}));
    }
    return tree;
}

// The tree saved as an XML file once per run; removed at exit.
const std::string& TreeFile()
{
    // The constructor writes the file and the destructor removes it, which ties the file's life to
    // the static object below. The process id in the name keeps two benchmark processes running at
    // once from overwriting each other's file.
    struct File {
        std::string path;
        File()
        {
            H::SetStylesheetDirectorySource(nullptr);
            path = "/tmp/zmt-bench-xml-" + std::to_string(::getpid()) + ".xml";
            // The temporary tree and document both live until the end of this full expression, so
            // neither is destroyed before the save has finished. A failed save is only printed;
            // the path is returned all the same.
            if (!H::SaveDocument(*WriteTreeXML(*BuildTree()), ZMString(path))) std::perror(path.c_str());
        }
        ~File() { std::remove(path.c_str()); }
    };
    static const File file;
    return file.path;
}

// The tree LoadTreeFile returns is the caller's to keep: its destruction is no part of a load
// and is timed apart (BM_DestroyLoadedTreeXml). The document's destruction stays in the load.
void BM_LoadTreeFileXml(benchmark::State& state)
{
    // Fetched ahead of the loop, so that building and saving the tree on first use isn't timed.
    // The other benchmarks that read the file do the same.
    const std::string& path = TreeFile();
    size_t objects = 0;
    // Kept beside the library's own timing because the ratio below needs the seconds per load
    // inside this function. The clock is read again right after LoadTreeFile returns, so the sum
    // covers nothing but the loads.
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::unique_ptr<ObjList> tree = LoadTreeFile(ZMString(path));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        objects = tree ? tree->Entries() : 0;
        benchmark::DoNotOptimize(objects);
        state.PauseTiming();
        // Without this explicit reset the tree would be destroyed at the end of the loop body,
        // after timing has resumed, and would count as part of the load.
        tree.reset();
        state.ResumeTiming();
    }
    const double perLoad = seconds / static_cast<double>(state.iterations());
    state.counters["objects"] = static_cast<double>(objects);
    // The reference parses run here, after the timed loop, and so add nothing to the reported
    // time. With 10 loads in 0.5 s and a bare parse of 0.01 s, the counter shows 0.05 / 0.01 = 5.
    state.counters["x_pugixml"] = perLoad / SecondsPerPugixmlParse(path);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * objects));
}
BENCHMARK(BM_LoadTreeFileXml)->Unit(benchmark::kMillisecond);

// The part of the load after the document: reading every element of a loaded document.
void BM_ReadTreeFromDocument(benchmark::State& state)
{
    // The document must outlive the loop: a pugixml node is only a handle into the storage its
    // document owns.
    const H::DocumentPtr doc = H::LoadDocument(TreeFile().c_str());
    // The XPath finds the element at any depth, so the lookup doesn't depend on what the writer
    // wraps around it.
    const pugi::xml_node root = H::SelectSingleNode(doc->Dom(), ".//XMLTEQTree").node();
    for (auto _ : state) {
        std::unique_ptr<ObjList> tree = ReadXMLTEQTreeNode(root);
        benchmark::DoNotOptimize(tree.get());
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReadTreeFromDocument)->Unit(benchmark::kMillisecond);

// The mirror image of BM_LoadTreeFileXml: here the load is paused and the reset is timed.
void BM_DestroyLoadedTreeXml(benchmark::State& state)
{
    const std::string& path = TreeFile();
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ObjList> tree = LoadTreeFile(ZMString(path));
        state.ResumeTiming();
        tree.reset();
    }
}
BENCHMARK(BM_DestroyLoadedTreeXml)->Unit(benchmark::kMillisecond);

void BM_PugixmlParseOnly(benchmark::State& state)
{
    const std::string& path = TreeFile();
    for (auto _ : state) {
        // Declared inside the loop, so each pass includes opening the file, parsing it and freeing
        // the document, the same work that SecondsPerPugixmlParse times.
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(path.c_str()));
    }
}
BENCHMARK(BM_PugixmlParseOnly)->Unit(benchmark::kMillisecond);

void BM_LoadDocumentChecked(benchmark::State& state)
{
    const std::string& path = TreeFile();
    // The returned document is a temporary that dies with the statement, so freeing it is timed
    // here as well, which keeps the figure comparable with BM_PugixmlParseOnly.
    for (auto _ : state) benchmark::DoNotOptimize(H::LoadDocument(path.c_str()));
}
BENCHMARK(BM_LoadDocumentChecked)->Unit(benchmark::kMillisecond);

void BM_WriteTreeXml(benchmark::State& state)
{
    // Set here too because this benchmark never calls TreeFile, and with a filter it may be the
    // only one to run.
    H::SetStylesheetDirectorySource(nullptr);
    const std::unique_ptr<ObjList> tree = BuildTree();
    // Each pass builds the document from the same tree, turns it into a string and frees both;
    // building the tree stays outside the loop.
    for (auto _ : state) benchmark::DoNotOptimize(H::SaveToString(*WriteTreeXML(*tree)).size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * tree->Entries()));
}
BENCHMARK(BM_WriteTreeXml)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
