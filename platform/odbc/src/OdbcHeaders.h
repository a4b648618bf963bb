#pragma once
// The driver manager's headers name Windows types of their own: they get names apart, so that
// the platform's types stay as they are.
#define WCHAR ODBC_WCHAR
#define DWORD ODBC_DWORD
#define ULONG ODBC_ULONG
#define LPWSTR ODBC_LPWSTR
#define LPCWSTR ODBC_LPCWSTR
#define LPDWORD ODBC_LPDWORD
#define HWND ODBC_HWND
#define HINSTANCE ODBC_HINSTANCE
#include <sql.h>
#include <sqlext.h>
#include <odbcinst.h>
#undef WCHAR
#undef DWORD
#undef ULONG
#undef LPWSTR
#undef LPCWSTR
#undef LPDWORD
#undef HWND
#undef HINSTANCE
#undef BOOL

