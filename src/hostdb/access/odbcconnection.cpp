// The unixODBC connection: environment, connect, statements, parameters and fetching.
#include "odbcconnection.h"

#include "wipe.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace {

// The diagnostic records of a handle as "SQLSTATE: message" texts joined by "; "; `fallback`
// when the driver left none.
std::string DiagnosticText(SQLSMALLINT type, SQLHANDLE handle, const char* fallback)
{
    std::string text;
    for (SQLSMALLINT record = 1; record <= 8; ++record) {
        SQLCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[1024] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN result =
            SQLGetDiagRec(type, handle, record, state, &native, message, static_cast<SQLSMALLINT>(sizeof message), &length);
        if (!SQL_SUCCEEDED(result)) break;
        const size_t used = std::clamp<size_t>(static_cast<size_t>(std::max<SQLSMALLINT>(length, 0)), 0, sizeof message - 1);
        if (!text.empty()) text += "; ";
        text.append(reinterpret_cast<const char*>(state), strnlen(reinterpret_cast<const char*>(state), 5));
        text += ": ";
        text.append(reinterpret_cast<const char*>(message), strnlen(reinterpret_cast<const char*>(message), used));
    }
    return text.empty() ? std::string(fallback) : text;
}

[[noreturn]] void Fail(SQLSMALLINT type, SQLHANDLE handle, const char* fallback)
{
    throw DbError(ZMString(DiagnosticText(type, handle, fallback)));
}

// The process's environment: made on first use, never freed (connections may close while
// static objects go).
SQLHENV Environment()
{
    static SQLHENV environment = SQL_NULL_HENV;
    static std::once_flag made;
    std::call_once(made, [] {
        SQLHENV handle = SQL_NULL_HENV;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handle))) return;
        if (!SQL_SUCCEEDED(SQLSetEnvAttr(handle, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
            SQLFreeHandle(SQL_HANDLE_ENV, handle);
            return;
        }
        environment = handle;
    });
    if (environment == SQL_NULL_HENV) throw DbError("The ODBC environment cannot be allocated");
    return environment;
}

class Statement {
public:
    explicit Statement(SQLHDBC connection)
    {
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection, &mHandle)))
            Fail(SQL_HANDLE_DBC, connection, "A statement cannot be allocated");
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, mHandle); }
    SQLHSTMT Handle() const { return mHandle; }
    void Check(SQLRETURN result, const char* fallback) const
    {
        if (!SQL_SUCCEEDED(result)) Fail(SQL_HANDLE_STMT, mHandle, fallback);
    }

private:
    SQLHSTMT mHandle = SQL_NULL_HSTMT;
};

// One bound parameter's buffer; it must stay in place until the statement has run.
struct BoundParameter {
    int64_t integer = 0;
    double real = 0.0;
    unsigned char bit = 0;
    std::string text;
    DbBytes bytes;
    SQLLEN indicator = 0;
};

void Bind(const Statement& statement, SQLUSMALLINT number, const DbValue& value, BoundParameter& buffer)
{
    SQLSMALLINT cType = SQL_C_CHAR, sqlType = SQL_VARCHAR;
    SQLULEN size = 1;
    SQLPOINTER data = nullptr;
    SQLLEN length = 0;
    if (value.IsNull()) {
        buffer.indicator = SQL_NULL_DATA;
    } else if (value.IsInteger()) {
        buffer.integer = value.Integer();
        cType = SQL_C_SBIGINT, sqlType = SQL_BIGINT, data = &buffer.integer, size = 19;
    } else if (value.IsDouble()) {
        buffer.real = value.Double();
        cType = SQL_C_DOUBLE, sqlType = SQL_DOUBLE, data = &buffer.real, size = 15;
    } else if (value.IsBool()) {
        buffer.bit = value.Bool() ? 1 : 0;
        cType = SQL_C_BIT, sqlType = SQL_BIT, data = &buffer.bit;
    } else if (value.IsText()) {
        buffer.text = value.Text();
        data = buffer.text.data(), length = static_cast<SQLLEN>(buffer.text.size());
        size = std::max<SQLULEN>(buffer.text.size(), 1);
        buffer.indicator = length;
    } else {
        buffer.bytes = value.Bytes();
        cType = SQL_C_BINARY, sqlType = SQL_VARBINARY;
        data = buffer.bytes.data(), length = static_cast<SQLLEN>(buffer.bytes.size());
        size = std::max<SQLULEN>(buffer.bytes.size(), 1);
        buffer.indicator = length;
    }
    statement.Check(SQLBindParameter(statement.Handle(), number, SQL_PARAM_INPUT, cType, sqlType, size, 0, data,
                                     length, &buffer.indicator),
                    "A parameter cannot be bound");
}

enum class Kind { Integer, Double, Bool, Text, Bytes };

Kind KindOf(SQLSMALLINT type, SQLULEN precision, SQLSMALLINT scale)
{
    switch (type) {
    case SQL_BIT:
        return Kind::Bool;
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
        return Kind::Integer;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return Kind::Double;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return scale == 0 && precision > 0 && precision <= 18 ? Kind::Integer : Kind::Double;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return Kind::Bytes;
    default:
        return Kind::Text;
    }
}

// A text (SQL_C_CHAR) or binary field of any length, in pieces; null when the field is NULL.
DbValue ReadLong(const Statement& statement, SQLUSMALLINT column, bool binary)
{
    const SQLSMALLINT cType = binary ? SQL_C_BINARY : SQL_C_CHAR;
    const size_t terminator = binary ? 0 : 1;
    std::string collected;
    char piece[4096];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN result =
            SQLGetData(statement.Handle(), column, cType, piece, static_cast<SQLLEN>(sizeof piece), &indicator);
        if (result == SQL_NO_DATA) break;
        statement.Check(result, "A field cannot be read");
        if (indicator == SQL_NULL_DATA) return DbValue(DbNull{});
        const size_t room = sizeof piece - terminator;
        const bool truncated = result == SQL_SUCCESS_WITH_INFO &&
                               (indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) > room);
        const size_t got = truncated ? room : std::min<size_t>(static_cast<size_t>(std::max<SQLLEN>(indicator, 0)), room);
        if (collected.size() + got > OdbcConnector::kMaxFieldBytes)
            throw DbError("A field of the result is larger than the module reads");
        collected.append(piece, got);
        if (!truncated) break;
    }
    if (!binary) return DbValue(std::move(collected));
    return DbValue(DbBytes(collected.begin(), collected.end()));
}

template <typename T>
bool ReadFixed(const Statement& statement, SQLUSMALLINT column, SQLSMALLINT cType, T& out)
{
    SQLLEN indicator = 0;
    statement.Check(SQLGetData(statement.Handle(), column, cType, &out, sizeof out, &indicator), "A field cannot be read");
    return indicator != SQL_NULL_DATA;
}

DbValue ReadField(const Statement& statement, SQLUSMALLINT column, Kind kind)
{
    switch (kind) {
    case Kind::Integer: {
        int64_t value = 0;
        return ReadFixed(statement, column, SQL_C_SBIGINT, value) ? DbValue(value) : DbValue(DbNull{});
    }
    case Kind::Double: {
        double value = 0.0;
        return ReadFixed(statement, column, SQL_C_DOUBLE, value) ? DbValue(value) : DbValue(DbNull{});
    }
    case Kind::Bool: {
        unsigned char value = 0;
        return ReadFixed(statement, column, SQL_C_BIT, value) ? DbValue(value != 0) : DbValue(DbNull{});
    }
    case Kind::Text:
        return ReadLong(statement, column, false);
    case Kind::Bytes:
        return ReadLong(statement, column, true);
    }
    return DbValue(DbNull{});
}

RecordsetPtr FetchAll(const Statement& statement)
{
    SQLSMALLINT columns = 0;
    statement.Check(SQLNumResultCols(statement.Handle(), &columns), "The result cannot be described");
    std::vector<std::string> names;
    std::vector<Kind> kinds;
    for (SQLUSMALLINT column = 1; column <= static_cast<SQLUSMALLINT>(std::max<SQLSMALLINT>(columns, 0)); ++column) {
        SQLCHAR name[512] = {};
        SQLSMALLINT nameLength = 0, type = 0, scale = 0, nullable = 0;
        SQLULEN precision = 0;
        statement.Check(SQLDescribeCol(statement.Handle(), column, name, static_cast<SQLSMALLINT>(sizeof name),
                                       &nameLength, &type, &precision, &scale, &nullable),
                        "A column cannot be described");
        const size_t used = std::clamp<size_t>(static_cast<size_t>(std::max<SQLSMALLINT>(nameLength, 0)), 0, sizeof name - 1);
        names.emplace_back(reinterpret_cast<const char*>(name), strnlen(reinterpret_cast<const char*>(name), used));
        kinds.push_back(KindOf(type, precision, scale));
    }
    std::vector<Recordset::Row> rows;
    if (!kinds.empty()) {
        for (;;) {
            const SQLRETURN result = SQLFetch(statement.Handle());
            if (result == SQL_NO_DATA) break;
            statement.Check(result, "A row cannot be fetched");
            Recordset::Row row;
            row.reserve(kinds.size());
            for (size_t i = 0; i < kinds.size(); ++i)
                row.push_back(ReadField(statement, static_cast<SQLUSMALLINT>(i + 1), kinds[i]));
            rows.push_back(std::move(row));
        }
    }
    return std::make_shared<const Recordset>(std::move(names), std::move(rows));
}

class OdbcConnection : public DbConnection {
public:
    OdbcConnection(SQLHDBC handle, int32_t queryTimeoutSeconds)
        : mHandle(handle), mQueryTimeout(static_cast<SQLULEN>(std::max<int32_t>(queryTimeoutSeconds, 0)))
    {
    }
    OdbcConnection(const OdbcConnection&) = delete;
    OdbcConnection& operator=(const OdbcConnection&) = delete;
    ~OdbcConnection() override
    {
        SQLDisconnect(mHandle);
        SQLFreeHandle(SQL_HANDLE_DBC, mHandle);
    }

    RecordsetPtr Query(std::string_view sql, std::span<const DbValue> parameters) override
    {
        if (sql.size() > static_cast<size_t>(std::numeric_limits<SQLINTEGER>::max()))
            throw DbError("The statement is too long");
        Statement statement(mHandle);
        statement.Check(SQLSetStmtAttr(statement.Handle(), SQL_ATTR_QUERY_TIMEOUT,
                                       reinterpret_cast<SQLPOINTER>(mQueryTimeout), 0),
                        "The query time-out cannot be set");
        std::string text(sql);
        auto* textData = reinterpret_cast<SQLCHAR*>(text.data());
        const auto textLength = static_cast<SQLINTEGER>(text.size());
        SQLRETURN result;
        if (parameters.empty()) {
            result = SQLExecDirect(statement.Handle(), textData, textLength);
        } else {
            statement.Check(SQLPrepare(statement.Handle(), textData, textLength), "The statement cannot be prepared");
            if (parameters.size() > std::numeric_limits<SQLUSMALLINT>::max()) throw DbError("Too many parameters");
            std::vector<BoundParameter> buffers(parameters.size());
            for (size_t i = 0; i < parameters.size(); ++i)
                Bind(statement, static_cast<SQLUSMALLINT>(i + 1), parameters[i], buffers[i]);
            result = SQLExecute(statement.Handle());
        }
        // A statement that touches no row answers SQL_NO_DATA: an empty result.
        if (result == SQL_NO_DATA) return std::make_shared<const Recordset>(std::vector<std::string>{}, std::vector<Recordset::Row>{});
        statement.Check(result, "The statement failed");
        return FetchAll(statement);
    }

private:
    SQLHDBC mHandle;
    SQLULEN mQueryTimeout;
};

} // namespace

OdbcConnector::OdbcConnector() { Environment(); }

std::unique_ptr<DbConnection> OdbcConnector::Open(const DbConnectionSettings& settings)
{
    const SQLHENV environment = Environment();
    if (settings.connectionString.size() > static_cast<size_t>(std::numeric_limits<SQLSMALLINT>::max()))
        throw DbError("The connection string is too long");
    SQLHDBC handle = SQL_NULL_HDBC;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment, &handle)))
        Fail(SQL_HANDLE_ENV, environment, "A connection cannot be allocated");
    const auto loginTimeout = static_cast<SQLULEN>(std::max<int32_t>(settings.loginTimeoutSeconds, 0));
    SQLSetConnectAttr(handle, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(loginTimeout), 0);
    // The driver's copy of the completed string would hold the password: no out-string is given.
    std::string text = settings.connectionString;
    const SQLRETURN result =
        SQLDriverConnect(handle, nullptr, reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLSMALLINT>(text.size()),
                         nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    WipeText(text);
    if (!SQL_SUCCEEDED(result)) {
        const std::string reason = DiagnosticText(SQL_HANDLE_DBC, handle, "The database connection cannot be opened");
        SQLFreeHandle(SQL_HANDLE_DBC, handle);
        throw DbError(ZMString(reason));
    }
    return std::make_unique<OdbcConnection>(handle, settings.queryTimeoutSeconds);
}
