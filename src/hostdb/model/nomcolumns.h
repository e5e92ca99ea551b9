// The column conversions of the network model's loaders. A loader reads each column by name and
// converts it to the field's type: long (signed 32-bit), bool, text or double. A NULL where the
// loader expects a value, a value that does not convert, or a column the result does not have
// raises DbError, which fails the load and leaves the current maps in service. Nullable columns
// are read as DbValue and checked for NULL by the record constructors.
#pragma once

#include "dbconnection.h"
#include "dbvalue.h"
#include "recordset.h"
#include "zmstring.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace NOMColumns {

// The conversions; `column` names the column in the error text.
int32_t ToLong(const DbValue& value, std::string_view column);
bool ToBool(const DbValue& value, std::string_view column);
ZMString ToText(const DbValue& value, std::string_view column);
double ToDouble(const DbValue& value, std::string_view column);

// The field of that row and column; a missing column raises DbError.
const DbValue& Field(const Recordset& rows, size_t row, std::string_view column);

inline int32_t Long(const Recordset& rows, size_t row, std::string_view column)
{
    return ToLong(Field(rows, row, column), column);
}
inline bool Bool(const Recordset& rows, size_t row, std::string_view column)
{
    return ToBool(Field(rows, row, column), column);
}
inline ZMString Text(const Recordset& rows, size_t row, std::string_view column)
{
    return ToText(Field(rows, row, column), column);
}
inline double Double(const Recordset& rows, size_t row, std::string_view column)
{
    return ToDouble(Field(rows, row, column), column);
}

// Nullable text: NULL gives `whenNull`, any other value converts as text.
ZMString TextOr(const DbValue& value, const char* whenNull, std::string_view column);

} // namespace NOMColumns
