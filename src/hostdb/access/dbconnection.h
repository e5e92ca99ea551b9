// The connection to the host database that the network model reads through: one open
// connection, statements with bound parameters, results fetched whole. The ODBC implementation
// is the real one; tests use a scripted one. A failure raises DbError with the driver's
// diagnostic text, which never contains the connection string or a password.
#pragma once

#include "dbvalue.h"
#include "recordset.h"
#include "zmxmsg.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

// A database failure: the diagnostic text of the driver (SQLSTATE and message).
class DbError : public ZMXmsg {
public:
    explicit DbError(const ZMString& message) : ZMXmsg(message) {}
};

struct DbConnectionSettings {
    std::string connectionString;     // never logged or shown
    int32_t loginTimeoutSeconds = 60;
    int32_t queryTimeoutSeconds = 30;
};

class DbConnection {
public:
    virtual ~DbConnection() = default;
    // Runs one SELECT with its parameters bound in order and returns the whole result.
    virtual RecordsetPtr Query(std::string_view sql, std::span<const DbValue> parameters = {}) = 0;
};

// Opens connections; the model opens one per refresh or query and drops it afterwards.
class DbConnector {
public:
    virtual ~DbConnector() = default;
    virtual std::unique_ptr<DbConnection> Open(const DbConnectionSettings& settings) = 0;
};
