// Modbus map files: reading a generated 5,000-entry map file (ReadModbusMap: load and check the
// document, then every section) beside a bare pugixml parse of the same file, reading the
// sections of an already loaded document, and writing the map back. BM_ReadModbusMap reports
// its time as a multiple of the bare parse (counter "x_pugixml").
#include "domhelpers.h"
#include "modbusmapfile.h"
#include "modbusmapwriter.h"
#include "pugixmlreference.h"
#include "translationmap.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

namespace H = ZMTDOMHelpers;

constexpr uint32_t kEntries = 5000;

// A meter of 5,000 entries of mixed kinds: floats with scaling, 32-bit and M10K energies,
// entries naming a shared enumeration, entries with local options, masked booleans, texts,
// dynamic labels and date-time registers, with a few blocks and exclusions.
std::string BuildMapText()
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ModbusMap>\n";
    text += "  <DeviceInfo Type=\"KV6240\" MaxRequestRegisters=\"125\" GlobalNotAvailable=\"0xffff\"/>\n";
    text += "  <EnumInfo Name=\"Wiring\" DefaultEnumValue=\"?\"><Option Value=\"Wye\"/><Option Value=\"Delta\"/>"
            "<Option Value=\"Single\"/></EnumInfo>\n";
    text += "  <ConfigLabelInfo Name=\"Inputs\" TEQHandle=\"0x10000\"><ConfigLabels Value=\"In {LBL}\"/>"
            "<ConfigLabels Value=\"Spare\"/></ConfigLabelInfo>\n";
    static const char* const kFormats[] = {"F32-4321", "U32-M10K-4321", "S16-21", "U64-87-21", "MASKEDBOOL",
                                           "U16-21", "ASCII", "DATETIME4_UTC", "F32-2143", "U32-4321"};
    for (uint32_t i = 0; i < kEntries; ++i) {
        const uint32_t handle = 0x10000 + i;
        const char* format = kFormats[i % 10];
        char address[16];
        std::snprintf(address, sizeof address, "4%05u", 1u + (i * 2u) % 60000u);
        text += "  <ModbusInfo TEQHandle=\"0x" + [&] {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%X", handle);
            return std::string(hex);
        }() + "\" Name=\"Entry " + std::to_string(i) + "\" ModbusAddress=\"" + address +
                "\" RequestType=\"" + (i % 7 == 0 ? "RW" : "R") + "\" Format=\"" + format + "\"";
        switch (i % 10) {
        case 0: text += " Scale=\"0.001\" Offset=\"-1.5\""; break;
        case 2: text += " EnumName=\"Wiring\" SetupReg=\"1\""; break;
        case 4: text += " Mask=\"0x0004\" ConfigLabelName=\"Inputs\""; break;
        case 6: text += " NumberOfRegisters=\"8\" CacheSpec=\"d\""; break;
        case 8: text += " ModbusMin=\"0\" ModbusMax=\"10000\" TEQMin=\"0\" TEQMax=\"100\" ReadTime=\"r0x10007\""; break;
        default: break;
        }
        if (i % 10 == 5) {
            text += "><Enumeration Value=\"Off\"/><Enumeration Value=\"On\"/></ModbusInfo>\n";
        } else if (i % 10 == 9) {
            text += "><DynamicLabel EnumOrdinalHandle=\"0x10002\" EnumName=\"Wiring\" ActiveFormat=\"Aux $EV\" "
                    "InactiveFormat=\"Aux\"/></ModbusInfo>\n";
        } else {
            text += "/>\n";
        }
    }
    for (uint32_t b = 0; b < 20; ++b)
        text += "  <DatasetAddressBlock ModbusAddress=\"4" + std::to_string(60001 + b * 100) +
                "\" NumberOfRegisters=\"10\"/>\n";
    for (uint32_t x = 0; x < 50; ++x)
        text += "  <HandleExclusionList TEQHandle=\"" + std::to_string(0x10000 + x * 3) + "\" ConfigTEQHandle=\"65538\"/>\n";
    text += "</ModbusMap>\n";
    return text;
}

// The map saved as a file once per run; removed at exit.
const std::string& MapFile()
{
    struct File {
        std::string path;
        File()
        {
            path = "/tmp/zmt-bench-modbus-map-" + std::to_string(::getpid()) + ".xml";
            std::ofstream(path, std::ios::binary) << BuildMapText();
        }
        ~File() { std::remove(path.c_str()); }
    };
    static const File file;
    return file.path;
}

void BM_ReadModbusMap(benchmark::State& state)
{
    const std::string& path = MapFile();
    int32_t entries = 0;
    for (auto _ : state) {
        const IRefPtr<TranslationMap> map = ReadModbusMap(ZMString(path.c_str()));
        entries = map->GetCount();
        benchmark::DoNotOptimize(entries);
    }
    state.counters["entries"] = static_cast<double>(entries);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * entries);
}
BENCHMARK(BM_ReadModbusMap)->Unit(benchmark::kMillisecond);

// The same read timed by hand, to report it as a multiple of the bare parse in the same run.
void BM_ReadModbusMapVersusParse(benchmark::State& state)
{
    const std::string& path = MapFile();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const IRefPtr<TranslationMap> map = ReadModbusMap(ZMString(path.c_str()));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(map.get());
    }
    state.counters["x_pugixml"] = seconds / static_cast<double>(state.iterations()) / SecondsPerPugixmlParse(path);
}
BENCHMARK(BM_ReadModbusMapVersusParse)->Unit(benchmark::kMillisecond);

// The sections alone, over a document loaded once.
void BM_ReadModbusMapDocument(benchmark::State& state)
{
    const H::DocumentPtr doc = LoadModbusMapDocument(ZMString(MapFile().c_str()));
    for (auto _ : state) benchmark::DoNotOptimize(ReadModbusMapDocument(*doc, "bench.xml").get());
}
BENCHMARK(BM_ReadModbusMapDocument)->Unit(benchmark::kMillisecond);

void BM_PugixmlParseOnly(benchmark::State& state)
{
    const std::string& path = MapFile();
    for (auto _ : state) {
        pugi::xml_document doc;
        benchmark::DoNotOptimize(doc.load_file(path.c_str()));
    }
}
BENCHMARK(BM_PugixmlParseOnly)->Unit(benchmark::kMillisecond);

void BM_WriteModbusMapText(benchmark::State& state)
{
    const IRefPtr<TranslationMap> map = ReadModbusMap(ZMString(MapFile().c_str()));
    for (auto _ : state) benchmark::DoNotOptimize(ModbusMapToText(*map));
}
BENCHMARK(BM_WriteModbusMapText)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
