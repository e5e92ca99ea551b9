// The connection to the host database through unixODBC: one ODBC environment per process, one
// connection per Open (SQLDriverConnect with the login time-out), every statement with the
// query time-out, parameters bound to a prepared statement, results fetched whole.
//
// Error texts come from the ODBC diagnostic records alone (SQLSTATE and message), so the
// connection string, which may hold a password, never reaches an exception. Which drivers exist
// is the business of the odbcinst.ini that ODBCSYSINI names; the module never sets it.
#pragma once

#include "dbconnection.h"

class OdbcConnector : public DbConnector {
public:
    // Prepares the process's ODBC environment (once per process); connects nowhere.
    OdbcConnector();
    std::unique_ptr<DbConnection> Open(const DbConnectionSettings& settings) override;

    // The largest field a result may hold; a larger one fails the query.
    static constexpr size_t kMaxFieldBytes = 64u * 1024u * 1024u;
};
