#include "registeraddress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct AddressCase {
    const char* text;
    bool ok;
    uint16_t registerClass = 0;
    uint16_t offset = 0;
};

const std::vector<AddressCase>& AddressCases()
{
    static const std::vector<AddressCase> cases{
        {"400001", true, 4, 0},
        {"465536", true, 4, 65535},
        {"400000", false},
        {"200001", false},
        {"4", false},
        {"40A001", false},
        {"4000011", true, 4, 0},   // the sixth digit is not read
        {"40000x", false},
        {"000001", true, 0, 0},
        {"100010", true, 1, 9},
        {"365535", true, 3, 65534},
        {"465537", false},
        {"499999", false},
        {"41", true, 4, 0},        // one digit
        {"40", false},
        {"410", true, 4, 9},
        {"4100", true, 4, 99},
        {"41000", true, 4, 999},
        {"400001 trailing", true, 4, 0},
        {"", false},
        {"500001", false},
        {"600001", false},
        {"900001", false},
        {"x00001", false},
        {" 400001", false},
        {"4 0001", false},
        {"4-0001", false},
        {"4+0001", false},
        {"40000/", false}, // the characters either side of the digits
        {"40000:", false},
        {"40001 ", false},         // a space as the fifth character
    };
    return cases;
}

TEST(ParseRegisterAddressTest, ReadsTheClassDigitAndTheOneBasedNumber)
{
    for (const AddressCase& c : AddressCases()) {
        RegisterAddress out{7, 7};
        EXPECT_EQ(ParseRegisterAddress(out, c.text), c.ok) << c.text;
        EXPECT_EQ(out.registerClass, c.ok ? c.registerClass : 0) << c.text;
        EXPECT_EQ(out.offset, c.ok ? c.offset : 0) << c.text;
    }
}

TEST(ParseRegisterAddressTest, ANullTextFailsAndClearsTheOutputs)
{
    RegisterAddress out{3, 99};
    EXPECT_FALSE(ParseRegisterAddress(out, nullptr));
    EXPECT_EQ(out.registerClass, 0);
    EXPECT_EQ(out.offset, 0);
}

// Every character other than a decimal digit fails in any of the five digit places, and every
// character other than 0, 1, 3 and 4 fails as the class.
TEST(ParseRegisterAddressTest, EveryNonDigitFailsInEveryPlace)
{
    for (int value = 1; value < 256; ++value) {
        const char c = static_cast<char>(value);
        const bool digit = c >= '0' && c <= '9';
        for (size_t place = 0; place < 6; ++place) {
            std::string text = "412345";
            text[place] = c;
            RegisterAddress out{};
            const int number = digit ? std::stoi(text.substr(1, 5)) : 0;
            const bool expected = place == 0 ? (c == '0' || c == '1' || c == '3' || c == '4')
                                             : digit && number >= 1 && number <= 65536;
            EXPECT_EQ(ParseRegisterAddress(out, text.c_str()), expected) << "character " << value << " at " << place;
        }
    }
}

// A text that ends early is read up to its end: one to five digits all count.
TEST(ParseRegisterAddressTest, AShortTextReadsTheDigitsItHas)
{
    const std::string full = "365536";
    const std::vector<uint16_t> offsets{5, 64, 654, 6552, 65535};
    for (size_t digits = 1; digits <= 5; ++digits) {
        RegisterAddress out{};
        ASSERT_TRUE(ParseRegisterAddress(out, full.substr(0, digits + 1).c_str())) << digits;
        EXPECT_EQ(out.registerClass, 3);
        EXPECT_EQ(out.offset, offsets[digits - 1]);
    }
}

} // namespace
