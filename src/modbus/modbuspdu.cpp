// Building request PDUs and parsing answer PDUs over a bounded byte buffer.
#include "modbuspdu.h"

namespace {

bool WriteByte(uint8_t value, BoundedBuffer& buffer)
{
    if (buffer.Remaining() < 1) return false;
    buffer.data[buffer.position++] = value;
    return true;
}

bool ReadByte(uint8_t& value, BoundedBuffer& buffer)
{
    if (buffer.Remaining() < 1) return false;
    value = buffer.data[buffer.position++];
    return true;
}

// The byte count of a function-15 request: one bit per value, least significant first.
bool WriteBits(const ModbusPdu& pdu, BoundedBuffer& buffer)
{
    const uint32_t bytes = (uint32_t(pdu.count) + 7) / 8;
    if (bytes > 0xFF || !WriteByte(static_cast<uint8_t>(bytes), buffer)) return false;
    for (uint32_t i = 0; i < bytes; ++i) {
        uint8_t packed = 0;
        for (uint32_t bit = 0; bit < 8 && i * 8 + bit < pdu.count; ++bit)
            if (pdu.data[i * 8 + bit] != 0) packed = static_cast<uint8_t>(packed | 1u << bit);
        if (!WriteByte(packed, buffer)) return false;
    }
    return true;
}

bool WriteWords(const uint16_t* words, uint16_t count, BoundedBuffer& buffer)
{
    for (uint16_t i = 0; i < count; ++i)
        if (!WriteUInt16BE(words[i], buffer)) return false;
    return true;
}

// The data part of functions 6, 15 and 16: one word for a single write, otherwise a byte count
// and the words, or the bits when the register-data bit is clear.
bool WriteDataPart(const ModbusPdu& pdu, BoundedBuffer& buffer)
{
    if (!(pdu.flags & ModbusPduRegisterData)) return WriteBits(pdu, buffer);
    if (pdu.flags & ModbusPduSingle) return WriteUInt16BE(pdu.data[0], buffer);
    const uint32_t bytes = uint32_t(pdu.count) * 2;
    return bytes <= 0xFF && WriteByte(static_cast<uint8_t>(bytes), buffer) && WriteWords(pdu.data, pdu.count, buffer);
}

// The function code of a planned message, 0 when the kind or its class cannot be built.
uint8_t RequestFunctionCode(ModbusPdu& pdu)
{
    switch (pdu.Kind()) {
    case ModbusMessageKind::Read:
        pdu.flags &= ~ModbusPduSingle;
        switch (pdu.selector) {
        case ModbusClassCoil: return 1;
        case ModbusClassDiscreteInput: return 2;
        case ModbusClassInputRegister: return 4;
        case ModbusClassHoldingRegister: return 3;
        default: return 0;
        }
    case ModbusMessageKind::Write: {
        const bool single = pdu.flags & ModbusPduSingle;
        if (pdu.selector == ModbusClassCoil) return single ? 5 : 15;
        if (pdu.selector == ModbusClassHoldingRegister) return single ? 6 : 16;
        return 0;
    }
    case ModbusMessageKind::Diagnostics: return 8;
    case ModbusMessageKind::ReadFileRecord: return 20;
    case ModbusMessageKind::ScatteredRead: return 100;
    case ModbusMessageKind::DeviceSpecificRead: return 101;
    }
    return 0;
}

// Whether the message reads words of pdu.data when it is built.
bool NeedsData(const ModbusPdu& pdu)
{
    switch (pdu.functionCode) {
    case 5: case 6: case 101: return true;
    case 15: case 16: case 100: return pdu.count > 0;
    default: return false;
    }
}

bool WriteRequestBody(ModbusPdu& pdu, BoundedBuffer& buffer)
{
    switch (pdu.functionCode) {
    case 1: case 2: case 3: case 4:
        return WriteUInt16BE(pdu.start, buffer) && WriteUInt16BE(pdu.count, buffer);
    case 5:
        pdu.data[0] = pdu.data[0] != 0 ? 0xFF00 : 0x0000;
        return WriteUInt16BE(pdu.start, buffer) && WriteUInt16BE(pdu.data[0], buffer);
    case 6:
        return WriteUInt16BE(pdu.start, buffer) && WriteDataPart(pdu, buffer);
    case 15:
        pdu.flags &= ~ModbusPduRegisterData;
        [[fallthrough]];
    case 16:
        return WriteUInt16BE(pdu.start, buffer) && WriteUInt16BE(pdu.count, buffer) && WriteDataPart(pdu, buffer);
    case 8:
        return WriteUInt16BE(pdu.selector, buffer) && WriteUInt16BE(pdu.start, buffer);
    case 20:
        return WriteByte(7, buffer) && WriteByte(6, buffer) && WriteUInt16BE(pdu.selector, buffer) &&
               WriteUInt16BE(static_cast<uint16_t>(pdu.recordNumber), buffer) && WriteUInt16BE(pdu.count, buffer);
    case 100: {
        const uint32_t bytes = uint32_t(pdu.count) * 2 + 2;
        return bytes <= 0xFF && WriteByte(static_cast<uint8_t>(bytes), buffer) && WriteByte(4, buffer) &&
               WriteByte(static_cast<uint8_t>(pdu.selector), buffer) && WriteWords(pdu.data, pdu.count, buffer);
    }
    case 101:
        return WriteUInt16BE(pdu.selector, buffer) &&
               WriteUInt32BE(uint32_t(pdu.data[1]) << 16 | pdu.data[0], buffer) &&
               WriteByte(static_cast<uint8_t>(pdu.count), buffer);
    default:
        return false;
    }
}

// Stores byte `index` of a byte-wise answer: byte 2k is the low byte of word k and byte 2k + 1
// its high byte, the memory layout of the words on a little-endian host, which the readers of
// device-specific answers expect.
void StoreByte(uint16_t* words, uint32_t index, uint8_t value)
{
    uint16_t& word = words[index / 2];
    word = index % 2 == 0 ? static_cast<uint16_t>((word & 0xFF00) | value)
                          : static_cast<uint16_t>((word & 0x00FF) | value << 8);
}

int ReadRegisters(ModbusPdu& pdu, uint32_t bytes, BoundedBuffer& buffer)
{
    if (bytes % 2 != 0) return ModbusPduMalformed;
    const uint32_t words = bytes / 2;
    if (words > ModbusPduDataWords) return ModbusPduMalformed;
    for (uint32_t i = 0; i < words; ++i)
        if (!ReadUInt16BE(pdu.data[i], buffer)) return ModbusPduMalformed;
    pdu.count = static_cast<uint16_t>(words);
    return ModbusPduOk;
}

// Functions 1 and 2: one word 0 or 1 per bit, least significant first. The cap of 125 words
// stops the unpacking at that bit, so that a byte count above 16 never writes past the data
// area; the bytes after the cap are not read.
int ReadBits(ModbusPdu& pdu, BoundedBuffer& buffer)
{
    uint8_t bytes = 0;
    if (!ReadByte(bytes, buffer)) return ModbusPduMalformed;
    uint16_t words = 0;
    for (uint32_t i = 0; i < bytes && words < ModbusMaxBitWords; ++i) {
        uint8_t packed = 0;
        if (!ReadByte(packed, buffer)) return ModbusPduMalformed;
        for (uint32_t bit = 0; bit < 8 && words < ModbusMaxBitWords; ++bit)
            pdu.data[words++] = (packed >> bit) & 1;
    }
    pdu.count = words;
    return ModbusPduOk;
}

// Function 101, stored byte-wise: an answer shorter than 8 bytes (function code included)
// carries one status byte, stored after a first byte 1 (0 when the answer ends before it); a
// longer one a length byte, stored first, and that many bytes. A length byte that claims more
// bytes than follow is malformed: copying it would read past the answer.
int ReadDeviceSpecific(ModbusPdu& pdu, BoundedBuffer& buffer)
{
    uint8_t value = 0;
    if (buffer.size < 8) {
        const bool present = ReadByte(value, buffer);
        pdu.data[0] = static_cast<uint16_t>((present ? value << 8 : 0) | 1);
        pdu.count = 1;
        return ModbusPduOk;
    }
    if (!ReadByte(value, buffer) || buffer.Remaining() < value) return ModbusPduMalformed;
    StoreByte(pdu.data, 0, value);
    for (uint32_t i = 1; i <= value; ++i) StoreByte(pdu.data, i, buffer.data[buffer.position++]);
    if (value % 2 == 0) StoreByte(pdu.data, value + 1u, 0); // the last word's unused high byte
    pdu.count = static_cast<uint16_t>((value + 2) / 2);
    return ModbusPduOk;
}

// Whether the answer to the function stores words in the caller's data area.
bool StoresWords(uint8_t functionCode)
{
    switch (functionCode) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 20: case 100: case 101: return true;
    default: return false;
    }
}

int ReadAnswerBody(ModbusPdu& pdu, BoundedBuffer& buffer)
{
    uint8_t byte = 0;
    switch (pdu.functionCode) {
    case 1: case 2:
        pdu.SetKind(ModbusMessageKind::Read);
        pdu.selector = pdu.functionCode == 1 ? ModbusClassCoil : ModbusClassDiscreteInput;
        pdu.flags &= ~ModbusPduRegisterData;
        return ReadBits(pdu, buffer);
    case 3: case 4:
        pdu.SetKind(ModbusMessageKind::Read);
        pdu.selector = pdu.functionCode == 3 ? ModbusClassHoldingRegister : ModbusClassInputRegister;
        if (!ReadByte(byte, buffer)) return ModbusPduMalformed;
        return ReadRegisters(pdu, byte, buffer);
    case 5: case 6:
        pdu.SetKind(ModbusMessageKind::Write);
        pdu.selector = pdu.functionCode == 5 ? ModbusClassCoil : ModbusClassHoldingRegister;
        pdu.flags |= ModbusPduSingle;
        if (!ReadUInt16BE(pdu.start, buffer) || !ReadUInt16BE(pdu.data[0], buffer)) return ModbusPduMalformed;
        pdu.count = 1;
        return ModbusPduOk;
    case 15: case 16:
        pdu.SetKind(ModbusMessageKind::Write);
        pdu.selector = pdu.functionCode == 15 ? ModbusClassCoil : ModbusClassHoldingRegister;
        return ReadUInt16BE(pdu.start, buffer) && ReadUInt16BE(pdu.count, buffer) ? ModbusPduOk : ModbusPduMalformed;
    case 8:
        pdu.SetKind(ModbusMessageKind::Diagnostics);
        return ReadUInt16BE(pdu.selector, buffer) && ReadUInt16BE(pdu.start, buffer) ? ModbusPduOk : ModbusPduMalformed;
    case 20: {
        pdu.SetKind(ModbusMessageKind::ReadFileRecord);
        uint8_t length = 0;
        if (!ReadByte(byte, buffer) || !ReadByte(length, buffer) || !ReadByte(byte, buffer) || length == 0)
            return ModbusPduMalformed;
        return ReadRegisters(pdu, length - 1u, buffer);
    }
    case 100: {
        pdu.SetKind(ModbusMessageKind::ScatteredRead);
        uint8_t length = 0;
        uint8_t transmission = 0;
        if (!ReadByte(length, buffer) || length % 2 != 0 || length < 2 || !ReadByte(byte, buffer) ||
            !ReadByte(transmission, buffer))
            return ModbusPduMalformed;
        pdu.selector = transmission;
        return ReadRegisters(pdu, length - 2u, buffer);
    }
    case 101:
        pdu.SetKind(ModbusMessageKind::DeviceSpecificRead);
        return ReadDeviceSpecific(pdu, buffer);
    default:
        return ModbusPduUnknownFunction;
    }
}

} // namespace

int BuildModbusPdu(ModbusPdu& pdu, BoundedBuffer& buffer)
{
    const uint32_t begin = buffer.position;
    pdu.functionCode = RequestFunctionCode(pdu);
    if (pdu.functionCode == 0 || (NeedsData(pdu) && pdu.data == nullptr)) return ModbusPduCannotBuild;
    if (!WriteByte(pdu.functionCode, buffer)) return ModbusPduCannotBuild;
    pdu.flags |= ModbusPduRegisterData;
    if (!WriteRequestBody(pdu, buffer)) {
        buffer.position = begin;
        return ModbusPduCannotBuild;
    }
    return ModbusPduOk;
}

int ParseModbusPdu(ModbusPdu& pdu, BoundedBuffer& buffer)
{
    pdu.flags = (pdu.flags & ~ModbusPduSingle) | ModbusPduRegisterData;
    if (pdu.functionCode & 0x80) {
        uint8_t code = 0;
        if (ReadByte(code, buffer)) pdu.selector = code;
        return ModbusPduOk;
    }
    if (pdu.data == nullptr && StoresWords(pdu.functionCode)) return ModbusPduMalformed;
    return ReadAnswerBody(pdu, buffer);
}
