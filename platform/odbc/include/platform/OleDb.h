#pragma once
// OLE DB connection texts in their ODBC form: the SQL Server providers through a SQL Server
// driver, MSDASQL through the ODBC source it names, and a text without a provider as the ODBC
// string it already is.
#include "platform/CString.h"

// False, with the reason naming the provider in `error`, for a provider that has no ODBC form
// here, for a text that breaks the OLE DB syntax, and for a SQL Server provider when
// `sqlServerDriver` is empty (no such driver is installed).
bool OleDbToOdbc(const CString& oleDb, const CString& sqlServerDriver, CString& odbc, CString& error);
// The text without its "Password" and "PWD" entries, the rest as it was written; the first
// password in `password`. A text that breaks the OLE DB syntax comes back whole.
CString OleDbWithoutPassword(const CString& text, CString& password);
