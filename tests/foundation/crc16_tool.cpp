// Reads one hex-encoded buffer per line and prints its CRC-16/MODBUS as four hex digits.
#include "bigendian.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::vector<uint8_t> bytes;
        for (size_t i = 0; i + 1 < line.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoul(line.substr(i, 2), nullptr, 16)));
        std::printf("%04x\n", Crc16Modbus(bytes.size(), bytes.data()));
    }
    return 0;
}
