// DbValue: one field of a result row or one bound parameter: null, a 64-bit integer, a double,
// a boolean, text (UTF-8) or bytes (row versions, which may begin with zero bytes).
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct DbNull {
    bool operator==(const DbNull&) const = default;
};

using DbBytes = std::vector<uint8_t>;

class DbValue {
public:
    DbValue() = default;
    DbValue(DbNull) {}
    DbValue(int64_t value) : mValue(value) {}
    DbValue(int32_t value) : mValue(int64_t{value}) {}
    DbValue(double value) : mValue(value) {}
    DbValue(bool value) : mValue(value) {}
    DbValue(std::string value) : mValue(std::move(value)) {}
    DbValue(const char* value) : mValue(std::string(value)) {}
    DbValue(DbBytes value) : mValue(std::move(value)) {}

    bool IsNull() const { return std::holds_alternative<DbNull>(mValue); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(mValue); }
    bool IsDouble() const { return std::holds_alternative<double>(mValue); }
    bool IsBool() const { return std::holds_alternative<bool>(mValue); }
    bool IsText() const { return std::holds_alternative<std::string>(mValue); }
    bool IsBytes() const { return std::holds_alternative<DbBytes>(mValue); }

    // The stored alternative; each is only valid for its own kind (check with the Is... first).
    int64_t Integer() const { return std::get<int64_t>(mValue); }
    double Double() const { return std::get<double>(mValue); }
    bool Bool() const { return std::get<bool>(mValue); }
    const std::string& Text() const { return std::get<std::string>(mValue); }
    const DbBytes& Bytes() const { return std::get<DbBytes>(mValue); }

    // Exact equality of kind and value (bytes compared whole, zero bytes included).
    bool operator==(const DbValue&) const = default;

private:
    std::variant<DbNull, int64_t, double, bool, std::string, DbBytes> mValue;
};
