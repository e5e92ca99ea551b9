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

std::unique_ptr<RegisterObj> NumericRegister(uint32_t handle, uint32_t parent, uint32_t n)
{
    const ZMString value("\n\t" + std::to_string(230 + n % 17) + ".25");
    const ZMString label("Output " + std::to_string(n));
    return std::make_unique<RegisterObj>(handle, 23, parent, ZMString("Out" + std::to_string(n)), &label, nullptr,
                                         nullptr, nullptr, nullptr, 1704067200 + n, &value, nullptr);
}

// The generator of the benchmark tree: ten managers, each owning a hundred modules that list a
// numeric output, a bounded and an enumerated setup and a boolean or log register.
std::unique_ptr<ObjList> BuildTree()
{
    auto tree = std::make_unique<ObjList>();
    tree->SetName("KV6240 benchmark");
    uint32_t next = 0x10000;
    for (uint32_t m = 0; m < kModules; ++m) {
        const uint32_t module = 0x7000 + m;
        const uint32_t manager = 0x6000 + m % 10;
        auto outputs = std::make_unique<ModuleObj::HandleList>();
        auto setups = std::make_unique<ModuleObj::HandleList>();
        const uint32_t out = next++;
        tree->Insert(NumericRegister(out, module, m));
        outputs->push_back(out);
        const uint32_t bounded = next++;
        tree->Insert(std::make_unique<BoundedObj>(
            bounded, 24, module, "Interval", nullptr, nullptr, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
            std::make_unique<BoundedObj::BoundList>(BoundedObj::BoundList{1.0, 3600.0})));
        setups->push_back(bounded);
        const uint32_t mode = next++;
        auto options = std::make_unique<EnumObj::OptionTable>(1);
        options->InsertKeyAndValue(0, "Free Run");
        options->InsertKeyAndValue(1, "Hour");
        const ZMString modeValue("\n\t1u");
        tree->Insert(std::make_unique<EnumObj>(mode, 22, module, "Mode", nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                               &modeValue, nullptr, std::move(options)));
        setups->push_back(mode);
        const uint32_t fourth = next++;
        if (m % 2 == 0) {
            const ZMString on("On");
            const ZMString off("Off");
            const ZMString state("\n\ttrue");
            tree->Insert(std::make_unique<BoolObj>(fourth, 21, module, "State", nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, 0, &state, nullptr, &on, &off, &on, &off));
        } else {
            tree->Insert(std::make_unique<LogRegisterObj>(fourth, 30, module, "Log", nullptr, nullptr, nullptr,
                                                          nullptr, nullptr, 0, nullptr, nullptr, 100, 0, 5));
        }
        outputs->push_back(fourth);
        const ZMString period("15 min");
        tree->Insert(std::make_unique<ModuleObj>(module, 511, manager, ZMString("Min" + std::to_string(m)), nullptr,
                                                 nullptr, nullptr, nullptr, nullptr, 1, 3, 0, &period, nullptr,
                                                 std::make_unique<ModuleObj::InputList>(1, CompleteObjectHandle(0x3001)),
                                                 std::move(outputs), std::move(setups), nullptr));
    }
    for (uint32_t g = 0; g < 10; ++g) {
        auto outputs = std::make_unique<ModuleObj::HandleList>();
        for (uint32_t m = g; m < kModules; m += 10) outputs->push_back(0x7000 + m);
        tree->Insert(std::make_unique<ManagerObj>(0x6000 + g, 2000, 1, ZMString("Manager" + std::to_string(g)),
                                                  nullptr, nullptr, nullptr, nullptr, nullptr, 1, 0, 0, nullptr,
                                                  nullptr, nullptr, std::move(outputs), nullptr, nullptr, 511, 0,
                                                  kModules / 10, 1));
    }
    return tree;
}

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
    BlobCheckEnabled = false;
    const std::string& text = TreeText();
    size_t objects = 0;
    for (auto _ : state) {
        std::ostringstream err;
        auto tree = ParseDatTree(std::string_view(text), err);
        objects = tree->Entries();
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * objects));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_ParseDatTree)->Unit(benchmark::kMillisecond);

void BM_WriteDatTree(benchmark::State& state)
{
    const auto tree = BuildTree();
    for (auto _ : state) {
        std::ostringstream out;
        WriteDatTree(out, *tree);
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * tree->Entries()));
}
BENCHMARK(BM_WriteDatTree)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
