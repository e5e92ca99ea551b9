// Texts and word arrays (28 to 31): two bytes per register, high byte first for 28 and 31, low
// byte first for 29 and 30.
#include "modbusformatcode.h"
#include "modbusformatparts.h"
#include "modbusformatter.h"
#include "zmxmsg.h"

#include <string>

namespace XLTEQ::formats {

namespace {

bool HighByteFirst(int32_t format) { return format == MBF_ASCII || format == MBF_U16_12_ARRAY; }

} // namespace

void DecodeText(int32_t format, const uint16_t* r, uint16_t count, ModbusDecodeRecord& record)
{
    record.kind = kModbusText;
    record.valid = false;
    if (count == 0) return;
    const int n = count < kMaxReadRegisters ? count : kMaxReadRegisters;
    const bool highFirst = HighByteFirst(format);
    std::string bytes;
    bytes.reserve(2 * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const auto high = static_cast<char>(r[i] >> 8);
        const auto low = static_cast<char>(r[i] & 0xFF);
        bytes.push_back(highFirst ? high : low);
        bytes.push_back(highFirst ? low : high);
    }
    // A mask of one byte says that the text starts in the low byte of its first register, or
    // ends in the high byte of its last one; zero bytes inside are kept.
    if (record.mask == 0x00FF) bytes.erase(0, 1);
    else if (record.mask == 0xFF00) bytes.pop_back();
    record.text = ZMString(std::move(bytes));
    record.valid = true;
}

int32_t EncodeText(int32_t format, const ZMString& data, uint16_t* w)
{
    const size_t length = data.length();
    if (length % 2 != 0)
        throw ZMXmsg(ZMString("Multiple register write request contains odd number of bytes: " +
                              std::to_string(length)));
    if (length == 0) return 0;
    // Function 16 carries at most 123 registers; a device answers a longer write with exception 3.
    if (length / 2 > static_cast<size_t>(kMaxWriteRegisters))
        throw ZMXmsg("Multiple register write request exceeds maximum number of registers allowed");
    const bool highFirst = HighByteFirst(format);
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
    const auto n = static_cast<int32_t>(length / 2);
    for (int32_t i = 0; i < n; ++i) {
        const uint16_t first = bytes[2 * i], second = bytes[2 * i + 1];
        w[i] = static_cast<uint16_t>(highFirst ? first << 8 | second : second << 8 | first);
    }
    return n;
}

} // namespace XLTEQ::formats
