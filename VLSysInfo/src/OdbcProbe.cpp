#include "OdbcProbe.h"

#include <sql.h>
#include <sqlext.h>

std::string OdbcDriverManagerText() {
  SQLHENV environment = SQL_NULL_HENV;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment))) return {};
  SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  std::string version;
  SQLHDBC connection = SQL_NULL_HDBC;
  if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection))) {
    SQLCHAR text[64] = {};
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(SQLGetInfo(connection, SQL_DM_VER, text, sizeof text - 1, &length)))
      version = reinterpret_cast<const char*>(text);
    SQLFreeHandle(SQL_HANDLE_DBC, connection);
  }
  std::string drivers;
  SQLCHAR name[256], attributes[1024];
  SQLSMALLINT nameLength = 0, attributesLength = 0;
  for (SQLUSMALLINT direction = SQL_FETCH_FIRST;
       SQL_SUCCEEDED(SQLDrivers(environment, direction, name, sizeof name - 1, &nameLength, attributes,
                                sizeof attributes - 1, &attributesLength));
       direction = SQL_FETCH_NEXT) {
    name[sizeof name - 1] = 0;
    drivers += (drivers.empty() ? "" : ", ") + std::string(reinterpret_cast<const char*>(name));
  }
  SQLFreeHandle(SQL_HANDLE_ENV, environment);
  std::string line = version.empty() ? std::string() : "unixODBC " + version;
  if (!drivers.empty()) line += (line.empty() ? "(" : " (") + drivers + ")";
  return line;
}
