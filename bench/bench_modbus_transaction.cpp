// Modbus transactions: planning reads into messages and parsing the answers of those messages
// into responses, for 250, 2,500 and 25,000 reads of a meter's mixed formats (every third
// register, in shuffled order so that first-fit searches really search, over units of 20,000
// registers each, with an invalid address range per unit). Planning must grow about linearly
// with the number of reads; the counter time_per_read is the time of one read.
#include "modbusformatcode.h"
#include "modbusformatter.h"
#include "modbustransaction.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using XLTEQ::ModbusRequest;
using XLTEQ::ModbusTransaction;

// Read i sits at position 3 * i, and the unit number goes up each time this many positions are
// used. Read 6667 has position 20001, so it becomes unit 2, offset 1. The 25,000 reads reach
// position 74997 and so span units 1 to 4.
constexpr uint32_t kRegistersPerUnit = 20000;

struct Read {
    ZMString address;
    int32_t format;
    uint16_t count;
};

std::vector<Read> MeterReads(size_t n)
{
    const int32_t pattern[] = {MBF_F32_4321, MBF_U16_21, MBF_U32_M10k_4321, MBF_S16_21, MBF_F32_2143, MBF_U32_4321};
    std::vector<Read> reads;
    for (size_t i = 0; i < n; ++i) {
        const int32_t format = pattern[i % std::size(pattern)];
        const auto count =
            static_cast<uint16_t>(XLTEQ::ModbusFormatter::GetInstance()->GetFormatRegisterCount(format));
        const uint32_t position = static_cast<uint32_t>(i) * 3;
        const uint32_t unit = 1 + position / kRegistersPerUnit;
        const uint32_t offset = position % kRegistersPerUnit;
        // Adding 100001 and dropping the leading 1 pads the register number to five digits,
        // counted from 1: offset 1 gives 100002, then "00002", so the address is "2:400002" in
        // unit 2. This works only while offsets stay below 99999.
        reads.push_back({ZMString((std::to_string(unit) + ":4" + std::to_string(100001 + offset).substr(1)).c_str()),
                         format, count});
    }
    // The fixed seed gives the same order on each run of a build, so results can be compared, and
    // both benchmarks plan the same sequence for the same count.
    std::mt19937 shuffle(6240);
    std::shuffle(reads.begin(), reads.end(), shuffle);
    return reads;
}

IRefPtr<TransactionConfig> MeterConfig()
{
    IRefPtr<TransactionConfig> config(new TransactionConfig);
    config->invalidAddressRanges.push_back({9000, 9009, 10});
    return config;
}

// Each call makes its own transaction and its own config, set before the first request is added.
// The same reads in the same order must give the same messages, because BM_ParseAnswers matches
// answers from one plan to the packets of another.
IRefPtr<ModbusTransaction> Plan(const std::vector<Read>& reads)
{
    IRefPtr<ModbusTransaction> transaction(new ModbusTransaction(nullptr));
    transaction->SetConfig(MeterConfig());
    for (const Read& read : reads)
        transaction->AddRequest(ModbusRequest::Read(read.address, read.format, 0xFFFFFFFF, read.count, false, 0));
    return transaction;
}

// The rate is values times iterations over the elapsed time, and the inversion turns it into time
// per value. With 2,500 reads and 1 ms per iteration that is 2.5 million per second, shown as 400
// ns.
void SetTimePerRead(benchmark::State& state, size_t reads)
{
    using benchmark::Counter;
    state.counters["time_per_read"] =
        Counter(static_cast<double>(reads), Counter::kIsIterationInvariantRate | Counter::kInvert);
}

void BM_PlanReads(benchmark::State& state)
{
    const std::vector<Read> reads = MeterReads(static_cast<size_t>(state.range(0)));
    size_t messages = 0;
    for (auto _ : state) {
        // The reference is dropped at the end of the loop body, so that release is part of the
        // measured time, unlike in BM_ParseAnswers.
        IRefPtr<ModbusTransaction> transaction = Plan(reads);
        messages = transaction->Messages().size();
        benchmark::DoNotOptimize(transaction.get());
    }
    state.counters["messages"] = static_cast<double>(messages);
    SetTimePerRead(state, reads.size());
}
BENCHMARK(BM_PlanReads)->Arg(250)->Arg(2500)->Arg(25000)->Unit(benchmark::kMicrosecond);

// The answer of each planned message: its registers' words, made once.
std::vector<std::vector<uint8_t>> Answers(ModbusTransaction& transaction)
{
    std::vector<std::vector<uint8_t>> answers;
    for (const auto& message : transaction.Messages()) {
        // A read answer starts with function code 3 and the byte count, followed by each word with
        // its high byte first: k = 1 gives 0x4121, sent as 0x41, 0x21. The count must fit one
        // byte, so a message may hold at most 127 registers here; 125 registers give 250.
        std::vector<uint8_t> answer{3, static_cast<uint8_t>(message->pdu.count * 2)};
        for (uint16_t k = 0; k < message->pdu.count; ++k) {
            const auto word = static_cast<uint16_t>(0x4120 + k);
            answer.push_back(static_cast<uint8_t>(word >> 8));
            answer.push_back(static_cast<uint8_t>(word));
        }
        answers.push_back(std::move(answer));
    }
    return answers;
}

void BM_ParseAnswers(benchmark::State& state)
{
    const std::vector<Read> reads = MeterReads(static_cast<size_t>(state.range(0)));
    const std::vector<std::vector<uint8_t>> answers = Answers(*Plan(reads));
    for (auto _ : state) {
        state.PauseTiming();
        // Responses are kept in the transaction, so each iteration parses into a newly planned
        // one, with the planning left out of the timing.
        IRefPtr<ModbusTransaction> transaction = Plan(reads);
        state.ResumeTiming();
        std::vector<uint8_t> packet;
        for (int32_t i = 0; i < transaction->GetPacketCount(); ++i) {
            packet.clear();
            // Building the request packet is timed together with the parsing. The buffer is
            // cleared, not recreated, so its capacity serves the following packets.
            transaction->BuildPacket(i, packet);
            transaction->ParseResponse(i, XL::ResponseOkay, answers[static_cast<size_t>(i)]);
        }
        benchmark::DoNotOptimize(transaction->GetResponse(0));
        state.PauseTiming();
        transaction = nullptr; // released outside the timing
        state.ResumeTiming();
    }
    SetTimePerRead(state, reads.size());
}
BENCHMARK(BM_ParseAnswers)->Arg(250)->Arg(2500)->Arg(25000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
