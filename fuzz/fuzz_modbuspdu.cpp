// Fuzz target of the Modbus PDU codec and the register address parser. The input is a device
// answer, function code first: it parses without a crash into a known result, storing no word
// past the caller's 256-byte data area. The same bytes, read as a planned message and a buffer
// capacity, build a request that never passes the capacity, and their first bytes, read as an
// address text, parse into a valid address or clear both outputs.
#include "modbuspdu.h"
#include "registeraddress.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint16_t Canary = 0xA5A5;
constexpr uint8_t ByteCanary = 0xEE;

void CheckParse(const uint8_t* data, size_t size)
{
    if (size == 0) return;
    std::array<uint16_t, ModbusPduDataWords + 4> words;
    words.fill(Canary);
    std::array<uint8_t, 1024> answer;
    const size_t length = size < answer.size() ? size : answer.size();
    std::memcpy(answer.data(), data, length);
    ModbusPdu pdu;
    pdu.functionCode = answer[0];
    pdu.data = words.data();
    BoundedBuffer buffer{static_cast<uint32_t>(length), 1, answer.data()};
    const int rc = ParseModbusPdu(pdu, buffer);
    if (rc != ModbusPduOk && rc != ModbusPduUnknownFunction && rc != ModbusPduMalformed) std::abort();
    if (buffer.position > length) std::abort();
    for (size_t i = ModbusPduDataWords; i < words.size(); ++i)
        if (words[i] != Canary) std::abort();
    const bool stores = rc == ModbusPduOk && !(pdu.functionCode & 0x80) && pdu.functionCode != 8 &&
                        pdu.functionCode != 15 && pdu.functionCode != 16;
    if (stores && pdu.count > ModbusPduDataWords) std::abort();
    if (rc == ModbusPduOk && (pdu.functionCode == 1 || pdu.functionCode == 2) && pdu.count > ModbusMaxBitWords)
        std::abort();
}

// Bytes 0-8 plan the message (kind, single bit, selector, start, count, capacity); the rest
// become its data words.
void CheckBuild(const uint8_t* data, size_t size)
{
    if (size < 9) return;
    static std::array<uint16_t, 0x10000> words; // a count reaches 65535 words
    words.fill(0);
    for (size_t i = 9; i + 1 < size && (i - 9) / 2 < words.size(); i += 2)
        words[(i - 9) / 2] = static_cast<uint16_t>(data[i] << 8 | data[i + 1]);
    ModbusPdu pdu;
    pdu.flags = (data[0] & 0x07) | ((data[0] & 0x80) ? ModbusPduSingle : 0);
    pdu.selector = static_cast<uint16_t>(data[1] << 8 | data[2]);
    if (data[0] & 0x40) pdu.selector &= 0x07; // mostly valid classes
    pdu.start = static_cast<uint16_t>(data[3] << 8 | data[4]);
    pdu.count = static_cast<uint16_t>(data[5] << 8 | data[6]);
    pdu.recordNumber = data[7];
    pdu.data = words.data();
    std::array<uint8_t, 512> bytes;
    bytes.fill(ByteCanary);
    const uint32_t capacity = data[8] + 1u;
    BoundedBuffer buffer{capacity, 0, bytes.data()};
    const int rc = BuildModbusPdu(pdu, buffer);
    if (rc != ModbusPduOk && rc != ModbusPduCannotBuild) std::abort();
    if (rc == ModbusPduCannotBuild && buffer.position != 0) std::abort();
    if (buffer.position > capacity) std::abort();
    for (size_t i = capacity; i < bytes.size(); ++i)
        if (bytes[i] != ByteCanary) std::abort();
    if (rc == ModbusPduOk && bytes[0] != pdu.functionCode) std::abort();
}

void CheckAddress(const uint8_t* data, size_t size)
{
    std::array<char, 9> text{};
    std::memcpy(text.data(), data, size < 8 ? size : 8);
    RegisterAddress out{1, 1};
    if (!ParseRegisterAddress(out, text.data())) {
        if (out.registerClass != 0 || out.offset != 0) std::abort();
        return;
    }
    if (out.registerClass != 0 && out.registerClass != 1 && out.registerClass != 3 && out.registerClass != 4)
        std::abort();
    // The canonical six-character form reads back as the same address.
    const uint32_t number = out.offset + 1u;
    std::array<char, 7> canonical{};
    canonical[0] = static_cast<char>('0' + out.registerClass);
    for (int i = 5, n = static_cast<int>(number); i >= 1; --i, n /= 10) canonical[i] = static_cast<char>('0' + n % 10);
    RegisterAddress again;
    if (!ParseRegisterAddress(again, canonical.data()) || again.registerClass != out.registerClass ||
        again.offset != out.offset)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CheckParse(data, size);
    CheckBuild(data, size);
    CheckAddress(data, size);
    return 0;
}
