// XLTEQ::ModbusFormatter: the format table's lookups, the dispatch of decoding and encoding to
// the format families, and the process-wide instance.
#include "modbusformatter.h"

#include "critsect.h"
#include "modbusformatparts.h"
#include "refbase.h"

#include <atomic>

namespace XLTEQ {

bool ModbusFormatter::ParseFormat(const ZMString& name, ModbusInfo& entry)
{
    const ModbusFormatEntry* format = FindModbusFormatByName(name);
    if (!format) return false;
    entry.format = format->code;
    entry.mask = format->defaultMask;
    // The time a date/time register holds is also the time of its value.
    if (IsDateTimeModbusFormat(format->code)) {
        entry.readTimePresent = true;
        entry.readTimeHandle = entry.handle;
    }
    return true;
}

int32_t ModbusFormatter::GetRegisterCount(const ModbusRequestSpec& spec)
{
    if (IsVariableLengthModbusFormat(spec.format)) return spec.count;
    return GetFormatRegisterCount(spec.format);
}

int32_t ModbusFormatter::GetFormatRegisterCount(int32_t format)
{
    const ModbusFormatEntry* entry = FindModbusFormat(format);
    return entry ? entry->registers : 1;
}

bool ModbusFormatter::Decode(const uint16_t* registers, uint16_t count, ModbusDecodeRecord& record)
{
    const int32_t format = record.format;
    if (format >= MBF_ASCII && format <= MBF_U16_12_ARRAY) {
        formats::DecodeText(format, registers, count, record);
        return true;
    }
    if (IsDateTimeModbusFormat(format)) return formats::DecodeDateTime(format, registers, record);
    return formats::DecodeNumber(format, registers, count, record);
}

int32_t ModbusFormatter::Encode(const ModbusRequestSpec& spec, uint16_t* words)
{
    const int32_t format = spec.format;
    if (format >= MBF_ASCII && format <= MBF_U16_12_ARRAY)
        return formats::EncodeText(format, spec.data, words);
    if (IsDateTimeModbusFormat(format)) return formats::EncodeDateTime(format, spec.value, words);
    return formats::EncodeNumber(format, spec.value, words);
}

int32_t ModbusFormatter::GetEffectiveFormat(int32_t format, bool) { return format; }

ModbusFormatter* ModbusFormatter::GetInstance()
{
    static std::atomic<ModbusFormatter*> published{nullptr};
    if (ModbusFormatter* instance = published.load(std::memory_order_acquire)) return instance;
    static CriticalSectionDR section;
    CriticalSectionDR::Acquire hold(section);
    if (ModbusFormatter* instance = published.load(std::memory_order_relaxed)) return instance;
    // The holder is never destroyed: threads of the module may still decode while the process
    // runs its exit handlers, and the formatter has no state to release.
    static auto* holder = new RefPtr<ModbusFormatter>(new ModbusFormatter);
    published.store(holder->get(), std::memory_order_release);
    return holder->get();
}

} // namespace XLTEQ
