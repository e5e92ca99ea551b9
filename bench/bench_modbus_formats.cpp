// The register formatter on a full answer and a full write: decoding a 125-register read answer
// of mixed formats into its values, and encoding a 123-register write (numbers of mixed formats,
// and one text). The counter time_per_value is the time of one value.
#include "modbusformatter.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Slot {
    int32_t format;
    int32_t offset;
};

// Mixed formats laid out back to back over at most `registers` registers.
std::vector<Slot> MixedLayout(int32_t registers)
{
    const int32_t pattern[] = {MBF_U16_21, MBF_S32_4321, MBF_F32_2143, MBF_U32_M10k_4321, MBF_S16_12,
                               MBF_U64_87_21, MBF_F64_87_21, MBF_U48_M10k_21_65, MBF_DateTime3_UTC,
                               MBF_S16_1_15, MBF_PF_Nexus, MBF_S64_M10k_21_87, MBF_PF32};
    XLTEQ::ModbusFormatter& formatter = *XLTEQ::ModbusFormatter::GetInstance();
    std::vector<Slot> layout;
    int32_t offset = 0;
    for (size_t i = 0;; ++i) {
        const int32_t format = pattern[i % std::size(pattern)];
        const int32_t n = formatter.GetFormatRegisterCount(format);
        if (offset + n > registers) break;
        layout.push_back({format, offset});
        offset += n;
    }
    return layout;
}

// The counter time_per_value: seconds of one value, printed with its SI prefix (20n = 20 ns).
void SetTimePerValue(benchmark::State& state, size_t values)
{
    using benchmark::Counter;
    state.counters["time_per_value"] =
        Counter(static_cast<double>(values), Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void BM_DecodeReadAnswer(benchmark::State& state)
{
    const std::vector<Slot> layout = MixedLayout(125);
    std::vector<uint16_t> answer(125);
    for (size_t i = 0; i < answer.size(); ++i) answer[i] = static_cast<uint16_t>(0x0C1F + 7 * i);
    XLTEQ::ModbusFormatter& formatter = *XLTEQ::ModbusFormatter::GetInstance();
    ModbusDecodeRecord record;
    record.checkNotAvailable = true;
    record.notAvailableValue = 4294967295.0;
    for (auto _ : state) {
        for (const Slot& slot : layout) {
            record.format = slot.format;
            formatter.Decode(answer.data() + slot.offset, 1, record);
            benchmark::DoNotOptimize(record.number);
        }
    }
    SetTimePerValue(state, layout.size());
}
BENCHMARK(BM_DecodeReadAnswer);

void BM_EncodeWrite(benchmark::State& state)
{
    const std::vector<Slot> layout = MixedLayout(123);
    std::vector<ModbusRequestSpec> specs(layout.size());
    for (size_t i = 0; i < layout.size(); ++i) {
        specs[i].format = layout[i].format;
        specs[i].value = 1704067199.0 + 12345.678 * static_cast<double>(i);
    }
    std::vector<uint16_t> words(123);
    XLTEQ::ModbusFormatter& formatter = *XLTEQ::ModbusFormatter::GetInstance();
    for (auto _ : state) {
        for (size_t i = 0; i < layout.size(); ++i) {
            const int32_t n = formatter.Encode(specs[i], words.data() + layout[i].offset);
            benchmark::DoNotOptimize(n);
        }
        benchmark::ClobberMemory();
    }
    SetTimePerValue(state, layout.size());
}
BENCHMARK(BM_EncodeWrite);

// One text of 123 registers; the value here is a register.
void BM_EncodeTextWrite(benchmark::State& state)
{
    ModbusRequestSpec spec;
    spec.format = MBF_ASCII;
    spec.data = ZMString(std::string(2 * XLTEQ::kMaxWriteRegisters, 'k'));
    std::vector<uint16_t> words(XLTEQ::kMaxWriteRegisters);
    XLTEQ::ModbusFormatter& formatter = *XLTEQ::ModbusFormatter::GetInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatter.Encode(spec, words.data()));
        benchmark::ClobberMemory();
    }
    SetTimePerValue(state, XLTEQ::kMaxWriteRegisters);
}
BENCHMARK(BM_EncodeTextWrite);

} // namespace

BENCHMARK_MAIN();
