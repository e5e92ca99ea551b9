// The value, recordset and connection types are header-only; this unit gives the library a
// translation unit.
#include "dbconnection.h"
