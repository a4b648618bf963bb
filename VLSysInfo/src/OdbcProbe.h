#pragma once
// The ODBC driver manager's own header defines the Windows type names our platform layer does, so
// its probe lives apart.
#include <string>

// "unixODBC <version> (<driver>, ...)"; empty without a driver manager.
std::string OdbcDriverManagerText();
