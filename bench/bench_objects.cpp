// Tree text loading: a generated 5,000-object device tree (managers, modules with nested
// registers, every register kind) is written once and then read by ParseDatTree.
#include "arrayregisterobj.h"
#include "boolobj.h"
#include "boundedobj.h"
#include "dattree.h"
#include "enumobj.h"
#include "managerobj.h"
#include "memoryblob.h"
#include "objlist.h"

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

namespace {

// Five objects per module (the module and four registers) and ten managers: 5,000 objects.
constexpr uint32_t kModules = 998;

// The value text cycles through 17 readings, from 230.25 to 246.25: n = 20 gives 233.25. The time
// stamp moves on by one second per register. The parent is given only as a handle, since the
// module itself is inserted later.
std::unique_ptr<RegisterObj> NumericRegister(uint32_t handle, uint32_t parent, uint32_t n)
{
    return std::make_unique<RegisterObj>(
        TEQObjFields{.handle = handle,
                     .classId = 23,
                     .parentHandle = parent,
                     .name = ZMString("Out" + std::to_string(n)),
                     .label = NewText(ZMString("Output " + std::to_string(n))),
                     .time = 1704067200 + n,
                     .valueText = NewText(ZMString("\n\t" + std::to_string(230 + n % 17) + ".25"))});
}

// The generator of the benchmark tree: ten managers, each owning a hundred modules that list a
// numeric output, a bounded and an enumerated setup and a boolean or log register.
std::unique_ptr<ObjList> BuildTree()
{
    auto tree = std::make_unique<ObjList>();
    tree->SetName("KV6240 benchmark");
    // Three handle ranges keep the objects apart: managers from 0x6000 to 0x6009, modules from
    // 0x7000 to 0x73E5 and registers from 0x10000 to 0x10F97. Raising kModules far enough would
    // run the module range into the registers.
    uint32_t next = 0x10000;
    for (uint32_t m = 0; m < kModules; ++m) {
        const uint32_t module = 0x7000 + m;
        // Modules are dealt to the managers in turn, so module 23 goes to manager 0x6003. The
        // manager loop below must use the same rule, or the parent handles and the managers'
        // output lists would disagree.
        const uint32_t manager = 0x6000 + m % 10;
        auto outputs = std::make_unique<ModuleObj::HandleList>();
        auto setups = std::make_unique<ModuleObj::HandleList>();
        // Each module takes four consecutive handles in the order numeric, bounded, enumerated,
        // fourth. Module 2 therefore has 0x10008 to 0x1000B.
        const uint32_t out = next++;
        tree->Insert(NumericRegister(out, module, m));
        outputs->push_back(out);
        const uint32_t bounded = next++;
        tree->Insert(std::make_unique<BoundedObj>(
            TEQObjFields{.handle = bounded,
                         .classId = 24,
                         .parentHandle = module,
                         .name = "Interval",
                         .bounds = std::make_unique<BoundedObj::BoundList>(BoundedObj::BoundList{1.0, 3600.0})}));
        setups->push_back(bounded);
        const uint32_t mode = next++;
        // The table must hold the key that the value text below names: "1u" goes with key 1,
        // "Hour".
        auto options = std::make_unique<EnumObj::OptionTable>(1);
        options->InsertKeyAndValue(0, "Free Run");
        options->InsertKeyAndValue(1, "Hour");
        tree->Insert(std::make_unique<EnumObj>(TEQObjFields{.handle = mode,
                                                            .classId = 22,
                                                            .parentHandle = module,
                                                            .name = "Mode",
                                                            .valueText = NewText("\n\t1u"),
                                                            .options = std::move(options)}));
        setups->push_back(mode);
        const uint32_t fourth = next++;
        // Even modules get the boolean and odd ones the log register, 499 of each. As the manager
        // follows from m % 10, an even-numbered manager has only modules with booleans and an
        // odd-numbered one only modules with logs.
        if (m % 2 == 0) {
            tree->Insert(std::make_unique<BoolObj>(TEQObjFields{.handle = fourth,
                                                                .classId = 21,
                                                                .parentHandle = module,
                                                                .name = "State",
                                                                .valueText = NewText("\n\ttrue"),
                                                                .onLabel = NewText("On"),
                                                                .offLabel = NewText("Off"),
                                                                .onName = NewText("On"),
                                                                .offName = NewText("Off")}));
        } else {
            tree->Insert(std::make_unique<LogRegisterObj>(TEQObjFields{
                .handle = fourth, .classId = 30, .parentHandle = module, .name = "Log", .depth = 100, .position = 5}));
        }
        // Whichever kind was made, its handle joins the numeric register in the outputs, while the
        // bounded and enumerated ones are setups.
        outputs->push_back(fourth);
        // The module comes after its registers because both handle lists are moved into it here;
        // nothing can be added to them afterwards. Its input refers to 0x3001, a handle this
        // generator gives to no object.
        tree->Insert(std::make_unique<ModuleObj>(
            TEQObjFields{.handle = module,
                         .classId = 511,
                         .parentHandle = manager,
                         .name = ZMString("Min" + std::to_string(m)),
                         .state = 1,
                         .setupCounter = 3,
                         .updatePeriod = NewText("15 min"),
                         .inputs = std::make_unique<ModuleObj::InputList>(1, CompleteObjectHandle(0x3001)),
                         .outputs = std::move(outputs),
                         .setups = std::move(setups)}));
    }
    for (uint32_t g = 0; g < 10; ++g) {
        auto outputs = std::make_unique<ModuleObj::HandleList>();
        // Stepping by ten from g collects the modules whose parent was set to this manager: g = 3
        // lists 0x7003, 0x700D, 0x7017 and so on.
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

// The text is generated on the first call and kept for the rest of the process. Callers should
// fetch it before their timed loop, otherwise the first iteration would include building and
// writing the whole tree.
const std::string& TreeText()
{
    static const std::string text = [] {
        std::ostringstream out;
        WriteDatTree(out, *BuildTree());
        return out.str();
    }();
    return text;
}

void BM_ParseDatTree(benchmark::State& state)
{
    // This switch is global and is not set back, so it also applies to whatever runs later in the
    // process.
    BlobCheckEnabled = false;
    const std::string& text = TreeText();
    size_t objects = 0;
    for (auto _ : state) {
        // A new error stream for each parse keeps messages from piling up across iterations.
        std::ostringstream err;
        // The parsed tree is owned by the loop body and destroyed at its end, so the measured time
        // covers freeing the objects as well as parsing them.
        auto tree = ParseDatTree(std::string_view(text), err);
        objects = tree->Entries();
        benchmark::DoNotOptimize(tree.get());
    }
    // Both rates need the totals over all iterations, hence the multiplication after the loop. The
    // object count is taken from the parsed tree, not from the generator, so the "objects" counter
    // shows how many were read back.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * objects));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_ParseDatTree)->Unit(benchmark::kMillisecond);

void BM_WriteDatTree(benchmark::State& state)
{
    // The tree is built once outside the loop, and each iteration writes the same unchanged
    // objects.
    const auto tree = BuildTree();
    for (auto _ : state) {
        std::ostringstream out;
        WriteDatTree(out, *tree);
        // Taking the string copies the whole text out of the stream, and that copy is part of the
        // measured time.
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * tree->Entries()));
}
BENCHMARK(BM_WriteDatTree)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
