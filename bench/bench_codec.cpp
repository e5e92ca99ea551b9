// NUV wire codec throughput: encoding and decoding a host program of register reads and a
// result set near 64 KiB, beside msgpack-c packing and unpacking the same data; and the cost of
// a refused decode and a refused write, whose codec error becomes the value model's ParseError.
#include "arraytype.h"
#include "logrecordtype.h"
#include "numerictypes.h"
#include "nuvdecoder.h"
#include "nuvprogram.h"
#include "nuvstrucarray.h"
#include "nuvtypecontainer.h"
#include "nuvwriter.h"
#include "voidtype.h"

#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

// Capacity of the encoding area. WriteResults passes it to the writer as the limit, so the buffer
// handed to it must have at least this many bytes.
constexpr size_t kReplyArea = 65536;

// --- The data, as plain structures shared by both codecs ------------------------------------

struct Read {
    uint32_t handle;
    uint32_t method;
    // When false, argument still holds 16 but is not encoded: BuildProgram puts a VoidType in its
    // place and PackProgram a nil.
    bool withArgument; // one read in five passes a register count
    uint32_t argument;
};

// Deterministic, so both codecs get the same reads for a given count. Read 0 is handle 0x0100,
// method 300, with the argument; read 1 is 0x0107, method 5, without; read 3 is 0x0115, method
// 300, without.
std::vector<Read> HostReads(int count)
{
    std::vector<Read> reads;
    for (int i = 0; i < count; ++i)
        reads.push_back({0x0100u + static_cast<uint32_t>(i) * 7, i % 3 ? 5u : 300u, i % 5 == 0, 16});
    return reads;
}

struct LogEntry {
    uint32_t record;
    double time;
    std::vector<int32_t> values;
};

struct ResultSet {
    std::vector<double> samples;
    std::vector<int32_t> counters;
    std::vector<LogEntry> log;
    std::vector<std::string> names;
};

// About 60 KiB on the wire: 5000 doubles, 2000 integers, 300 log records, 200 names.
const ResultSet& Results()
{
    // Built on the first call and shared afterwards, so the NUV and msgpack benchmarks encode the
    // same values and the returned reference stays valid.
    static const ResultSet results = [] {
        ResultSet r;
        for (int i = 0; i < 5000; ++i) r.samples.push_back(230.0 + 0.001 * i);
        // Runs from -500000 to 1524987. The spread matters to msgpack, which chooses an integer's
        // encoded width by its value.
        for (int i = 0; i < 2000; ++i) r.counters.push_back(i * 1013 - 500000);
        for (uint32_t i = 0; i < 300; ++i)
            r.log.push_back({i, 1.7e9 + i * 0.25, {static_cast<int32_t>(i), -7, 100000, 3}});
        for (int i = 0; i < 200; ++i) r.names.push_back("Phase A voltage, register " + std::to_string(i));
        return r;
    }();
    return results;
}

// --- Building NUV values ----------------------------------------------------------------

Program* BuildProgram(MemoryBlob* b, const std::vector<Read>& reads)
{
    // Every node is placed in the blob and none is deleted singly, so the returned program is
    // usable only while the caller's blob lives.
    auto* program = new (b) Program(b);
    for (const Read& r : reads) {
        // The casts give both branches one pointer type; without them the conditional has no
        // common type and does not compile.
        NUVType* arg = r.withArgument ? static_cast<NUVType*>(new (b) UnsignedType(b, r.argument))
                                      : static_cast<NUVType*>(new (b) VoidType(b));
        program->Append(new (b) Statement(b, r.handle, new (b) MethodInvocation(b, r.method, arg)));
    }
    return program;
}

// A is the NUV array type, V the source element type. The array is created at its final length and
// then filled by index; an empty vector gives a zero-length array.
template <class A, class V>
A* BuildArray(MemoryBlob* b, const std::vector<V>& values)
{
    auto* array = new (b) A(b, static_cast<uint32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i) array->Elements()[i] = values[i];
    return array;
}

NUVTypeContainer* BuildResults(MemoryBlob* b, const ResultSet& r)
{
    auto* items = new (b) NUVTypeContainer(b);
    // The samples must stay the first item: BM_NuvWriteRefused takes At(0) and relies on it being
    // far larger than its area.
    items->Append(BuildArray<Float64Array>(b, r.samples));
    items->Append(BuildArray<Sint32Array>(b, r.counters));
    auto* log = new (b) LogArrayType(b);
    for (const LogEntry& e : r.log) {
        auto* values = new (b) NUVTypeContainer(b);
        for (int32_t v : e.values) values->Append(new (b) SignedType(b, v));
        // Entry 2, for example, becomes record 2, time 1700000000.5 and the values 2, -7, 100000,
        // 3, with a values container of its own.
        log->Append(new (b) LogRecordType(b, new (b) UnsignedType(b, e.record), new (b) Float64Type(b, e.time), values));
    }
    items->Append(log);
    for (const std::string& name : r.names) {
        // The characters are copied as bytes without a terminator, so the name ending in "register
        // 0" becomes a 27-element array.
        std::vector<uint8_t> chars(name.begin(), name.end());
        items->Append(BuildArray<Char08Array>(b, chars));
    }
    return items;
}

std::vector<uint8_t> EncodeProgram(const Program& program)
{
    NuvWriter writer;
    program.Encode(writer);
    return writer.Bytes();
}

// A reply body: each result written after the other, as the framework does.
size_t WriteResults(const NUVTypeContainer& items, uint8_t* area)
{
    // A new writer starts at the beginning of the area, so Size() is the length of this one reply.
    // A ParseError from a write is not caught here and reaches the caller.
    NuvWriter writer(area, kReplyArea);
    items.ForEach([&](NUVType* v) { NUVType::write(*v, writer); });
    return writer.Size();
}

// --- The same data through msgpack-c ---------------------------------------------------------

void PackProgram(msgpack::sbuffer& out, const std::vector<Read>& reads)
{
    msgpack::packer<msgpack::sbuffer> pk(out);
    // The header announces how many elements follow, so exactly one object per read must be packed
    // after it.
    pk.pack_array(static_cast<uint32_t>(reads.size()));
    for (const Read& r : reads) {
        pk.pack_array(3);
        pk.pack(r.handle);
        pk.pack(r.method);
        // The nil keeps each read at the three elements its array header promises.
        if (r.withArgument)
            pk.pack(r.argument);
        else
            pk.pack_nil();
    }
}

// Writes 203 top-level objects one after the other: samples, counters, the log and 200 names. No
// outer array joins them, which is why UnpackAll loops.
void PackResults(msgpack::sbuffer& out, const ResultSet& r)
{
    msgpack::packer<msgpack::sbuffer> pk(out);
    pk.pack(r.samples);
    pk.pack(r.counters);
    pk.pack_array(static_cast<uint32_t>(r.log.size()));
    for (const LogEntry& e : r.log) {
        pk.pack_array(3);
        pk.pack(e.record);
        pk.pack(e.time);
        pk.pack(e.values);
    }
    for (const std::string& name : r.names) pk.pack(name);
}

// Unpacks every object of the buffer into its own zone tree, as a decoder into a blob would.
size_t UnpackAll(const msgpack::sbuffer& in)
{
    size_t offset = 0;
    size_t objects = 0;
    while (offset < in.size()) {
        // unpack moves offset past the object it read, which is what ends the loop; truncated data
        // throws instead. The handle owns the zone, so freeing it is part of each pass.
        msgpack::object_handle oh = msgpack::unpack(in.data(), in.size(), offset);
        benchmark::DoNotOptimize(oh.get().type);
        ++objects;
    }
    return objects;
}

void Report(benchmark::State& state, size_t bytes)
{
    // Call this after the timing loop, when the iteration count is final. Ten iterations of 1000
    // bytes count as 10000 bytes processed, while wire_bytes stays 1000.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["wire_bytes"] = static_cast<double>(bytes);
}

// --- Benchmarks ------------------------------------------------------------------------------

void BM_NuvEncodeProgram(benchmark::State& state)
{
    RegisteredMemoryBlob blob(4096);
    const Program* program = BuildProgram(&blob, HostReads(static_cast<int>(state.range(0))));
    std::vector<uint8_t> area(kReplyArea);
    size_t size = 0;
    for (auto _ : state) {
        // The area is reused but the writer is new each time, so size is the length of one
        // program, not a running total.
        NuvWriter writer(area.data(), area.size());
        program->Encode(writer);
        size = writer.Size();
        benchmark::DoNotOptimize(area.data());
    }
    Report(state, size);
}

void BM_NuvDecodeProgram(benchmark::State& state)
{
    RegisteredMemoryBlob blob(4096);
    const std::vector<uint8_t> bytes = EncodeProgram(*BuildProgram(&blob, HostReads(static_cast<int>(state.range(0)))));
    for (auto _ : state) {
        // A fresh 4096-byte blob per request, as the host interface makes.
        MemoryBlob* slot = nullptr;
        // The decoder hands back its new blob through slot, and the decoded program lives in it.
        // Deleting slot ends the program too, and both the blob's creation and its release are
        // timed.
        NUVType* program = NuvBinaryDecode(bytes.data(), static_cast<uint32_t>(bytes.size()), &slot);
        benchmark::DoNotOptimize(program);
        delete slot;
    }
    Report(state, bytes.size());
}

// A program cut short by one byte: the decoder refuses it and throws its ParseError.
void BM_NuvDecodeRefused(benchmark::State& state)
{
    RegisteredMemoryBlob blob(4096);
    std::vector<uint8_t> bytes = EncodeProgram(*BuildProgram(&blob, HostReads(10)));
    // The size passed to the decoder is taken from the shortened vector, so the missing byte lies
    // beyond the input's stated end.
    bytes.pop_back();
    for (auto _ : state) {
        MemoryBlob* slot = nullptr;
        try {
            const auto size = static_cast<uint32_t>(bytes.size());
            benchmark::DoNotOptimize(NuvBinaryDecode(bytes.data(), size, &slot));
        } catch (const NUVType::ParseError& error) {
            // Using the message keeps the compiler from dropping the work; the timing covers the
            // throw and the catch.
            benchmark::DoNotOptimize(error.MessageRef().data());
        }
        delete slot; // null after a failed decode into a new blob
    }
}

// A reply area too small for the first result: the writer runs out and NUVType::write throws.
void BM_NuvWriteRefused(benchmark::State& state)
{
    RegisteredMemoryBlob blob(4096);
    const NUVTypeContainer* items = BuildResults(&blob, Results());
    // Four bytes against a first result of 5000 doubles, 40000 bytes of samples alone.
    uint8_t area[4];
    for (auto _ : state) {
        NuvWriter writer(area, sizeof area);
        try {
            NUVType::write(*items->At(0), writer);
        } catch (const NUVType::ParseError& error) {
            benchmark::DoNotOptimize(error.MessageRef().data());
        }
    }
}

void BM_MsgpackPackProgram(benchmark::State& state)
{
    const std::vector<Read> reads = HostReads(static_cast<int>(state.range(0)));
    size_t size = 0;
    for (auto _ : state) {
        // The buffer is created inside the loop, so its allocation and growth are timed, whereas
        // BM_NuvEncodeProgram writes into an area allocated once.
        msgpack::sbuffer out;
        PackProgram(out, reads);
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, size);
}

void BM_MsgpackUnpackProgram(benchmark::State& state)
{
    msgpack::sbuffer packed;
    PackProgram(packed, HostReads(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(UnpackAll(packed));
    Report(state, packed.size());
}

void BM_NuvEncodeResults(benchmark::State& state)
{
    RegisteredMemoryBlob blob(4096);
    const NUVTypeContainer* items = BuildResults(&blob, Results());
    std::vector<uint8_t> area(kReplyArea);
    size_t size = 0;
    for (auto _ : state) {
        size = WriteResults(*items, area.data());
        benchmark::DoNotOptimize(area.data());
    }
    Report(state, size);
}

void BM_NuvDecodeResults(benchmark::State& state)
{
    RegisteredMemoryBlob blob(4096);
    std::vector<uint8_t> area(kReplyArea);
    const size_t size = WriteResults(*BuildResults(&blob, Results()), area.data());
    for (auto _ : state) {
        MemoryBlob* slot = nullptr;
        // Only the size bytes written are passed, not the whole area, whose unused tail is not
        // part of the reply.
        NUVType* items = NuvBinaryDecode(area.data(), static_cast<uint32_t>(size), &slot);
        benchmark::DoNotOptimize(items);
        delete slot;
    }
    Report(state, size);
}

void BM_MsgpackPackResults(benchmark::State& state)
{
    const ResultSet& r = Results();
    size_t size = 0;
    for (auto _ : state) {
        // Starting at the reply capacity spares regrowth during packing, though the allocation
        // itself is still timed. An sbuffer grows if the data exceed it.
        msgpack::sbuffer out(kReplyArea);
        PackResults(out, r);
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    Report(state, size);
}

void BM_MsgpackUnpackResults(benchmark::State& state)
{
    msgpack::sbuffer packed;
    PackResults(packed, Results());
    for (auto _ : state) benchmark::DoNotOptimize(UnpackAll(packed));
    Report(state, packed.size());
}

} // namespace

// Arg is the number of reads, which the functions get as state.range(0). Benchmarks run in the
// order registered, so each NUV figure is printed just before its msgpack counterpart.
BENCHMARK(BM_NuvEncodeProgram)->Arg(10)->Arg(30)->Arg(50);
BENCHMARK(BM_MsgpackPackProgram)->Arg(10)->Arg(30)->Arg(50);
BENCHMARK(BM_NuvDecodeProgram)->Arg(10)->Arg(30)->Arg(50);
BENCHMARK(BM_MsgpackUnpackProgram)->Arg(10)->Arg(30)->Arg(50);
BENCHMARK(BM_NuvEncodeResults);
BENCHMARK(BM_MsgpackPackResults);
BENCHMARK(BM_NuvDecodeResults);
BENCHMARK(BM_MsgpackUnpackResults);
BENCHMARK(BM_NuvDecodeRefused);
BENCHMARK(BM_NuvWriteRefused);

// The module clears the blob check when it starts; measure the codec as it runs there.
int main(int argc, char** argv)
{
    // Set before any benchmark runs, since the blobs are created inside the benchmark functions;
    // this is why the program has its own main.
    BlobCheckEnabled = false;
    // Initialize removes the flags it knows from argv; whatever is left is reported as
    // unrecognized and ends the program with 1 before anything is measured.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
