// Reads one request a line from standard input and prints one answer a line, for the cross
// check against an independent payload codec:
//   e FORMAT VALUE       -> the encoded words in hexadecimal, separated by blanks
//   d FORMAT WORD...     -> the decoded number (shortest round-trip text), or "invalid"
// Words are hexadecimal; the decode uses the full mask and no not-available check.
#include "modbusformatter.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main()
{
    XLTEQ::ModbusFormatter& formatter = *XLTEQ::ModbusFormatter::GetInstance();
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string op, number;
        int32_t format = 0;
        in >> op >> format;
        if (op == "e") {
            in >> number;
            ModbusRequestSpec spec;
            spec.format = format;
            std::from_chars(number.data(), number.data() + number.size(), spec.value);
            uint16_t words[XLTEQ::kMaxWriteRegisters] = {};
            const int32_t n = formatter.Encode(spec, words);
            for (int32_t i = 0; i < n; ++i) std::printf(i ? " %04x" : "%04x", words[i]);
            std::printf("\n");
        } else {
            std::vector<uint16_t> words;
            unsigned word = 0;
            while (in >> std::hex >> word) words.push_back(static_cast<uint16_t>(word));
            words.resize(8);
            ModbusDecodeRecord record;
            record.format = format;
            if (!formatter.Decode(words.data(), 1, record) || !record.valid) {
                std::printf("invalid\n");
                continue;
            }
            char text[64];
            *std::to_chars(text, text + sizeof text - 1, record.number).ptr = '\0';
            std::printf("%s\n", text);
        }
    }
    return 0;
}
