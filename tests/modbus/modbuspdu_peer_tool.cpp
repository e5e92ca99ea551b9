// Line-driven front end of the PDU codec for the independent peer check: the peer script sends
//   build KIND SINGLE SELECTOR START COUNT RECORD [WORD...]   -> the request PDU in hex, or "rc N"
//   parse HEX                                                -> RC FLAGS SELECTOR START COUNT WORD...
// with decimal numbers, one answer line per command line. The buffer is the transaction's
// 256 bytes.
#include "modbuspdu.h"

#include <array>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void Build(std::istringstream& in)
{
    uint32_t kind = 0, single = 0, selector = 0, start = 0, count = 0, record = 0, word = 0;
    in >> kind >> single >> selector >> start >> count >> record;
    std::vector<uint16_t> words;
    while (in >> word) words.push_back(static_cast<uint16_t>(word));
    words.resize(words.size() + 2); // function 101 reads two words even without values
    ModbusPdu pdu;
    pdu.flags = kind | (single != 0 ? ModbusPduSingle : 0);
    pdu.selector = static_cast<uint16_t>(selector);
    pdu.start = static_cast<uint16_t>(start);
    pdu.count = static_cast<uint16_t>(count);
    pdu.recordNumber = record;
    pdu.data = words.data();
    std::array<uint8_t, 256> bytes{};
    BoundedBuffer buffer{static_cast<uint32_t>(bytes.size()), 0, bytes.data()};
    const int rc = BuildModbusPdu(pdu, buffer);
    if (rc != ModbusPduOk) {
        std::cout << "rc " << rc << '\n';
        return;
    }
    for (uint32_t i = 0; i < buffer.position; ++i) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", bytes[i]);
        std::cout << hex;
    }
    std::cout << '\n';
}

void Parse(std::istringstream& in)
{
    std::string hex;
    in >> hex;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    if (bytes.empty()) {
        std::cout << "empty\n";
        return;
    }
    std::array<uint16_t, ModbusPduDataWords> words{};
    ModbusPdu pdu;
    pdu.functionCode = bytes[0];
    pdu.data = words.data();
    BoundedBuffer buffer{static_cast<uint32_t>(bytes.size()), 1, bytes.data()};
    const int rc = ParseModbusPdu(pdu, buffer);
    std::cout << rc << ' ' << pdu.flags << ' ' << pdu.selector << ' ' << pdu.start << ' ' << pdu.count;
    const bool stored = rc == ModbusPduOk && !(pdu.functionCode & 0x80) && pdu.functionCode != 8 &&
                        pdu.functionCode != 15 && pdu.functionCode != 16;
    for (uint32_t i = 0; stored && i < pdu.count && i < words.size(); ++i) std::cout << ' ' << words[i];
    std::cout << '\n';
}

} // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string command;
        in >> command;
        if (command == "build") Build(in);
        else if (command == "parse") Parse(in);
        else std::cout << "unknown command\n";
    }
    return 0;
}
