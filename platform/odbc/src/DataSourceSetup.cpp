#include "platform/Database.h"

#include "OdbcHeaders.h"

namespace {

const SQLWCHAR* W(const CString& text) { return reinterpret_cast<const SQLWCHAR*>(text.GetString()); }

CString InstallerError() {
  CString text;
  for (WORD index = 1; index <= 8; ++index) {
    ODBC_DWORD code = 0;
    SQLWCHAR message[1024] = {};
    WORD length = 0;
    if (SQLInstallerErrorW(index, &code, message, 1024, &length) != SQL_SUCCESS) break;
    if (!text.IsEmpty()) text += u"; ";
    text += CString(reinterpret_cast<const WCHAR*>(message));
  }
  return text.IsEmpty() ? CString(u"the data source could not be set up") : text;
}

}  // namespace

// The installer writes the entries itself: drivers here have no set-up dialog to leave it to.
bool AddOdbcUserDataSource(const CString& driver, const CString& name, const std::vector<CString>& attributes,
                           CString& error) {
  SQLSetConfigMode(ODBC_USER_DSN);
  bool added = SQLWriteDSNToIniW(W(name), W(driver));
  for (const CString& attribute : attributes) {
    const int equals = attribute.Find(u'=');
    if (added && equals > 0)
      added = SQLWritePrivateProfileStringW(W(name), W(attribute.Left(equals)), W(attribute.Mid(equals + 1)), W(u"odbc.ini"));
  }
  SQLSetConfigMode(ODBC_BOTH_DSN);
  if (!added) {
    error = InstallerError();
    RemoveOdbcUserDataSource(name);
  }
  return added;
}

bool ReadOdbcUserDataSource(const CString& name, std::map<CString, CString>& values) {
  SQLSetConfigMode(ODBC_USER_DSN);
  SQLWCHAR keys[4096] = {};
  const int length = SQLGetPrivateProfileStringW(W(name), nullptr, W(u""), keys, 4096, W(u"odbc.ini"));
  for (const SQLWCHAR* key = keys; length > 0 && *key; key += CString(reinterpret_cast<const WCHAR*>(key)).GetLength() + 1) {
    SQLWCHAR value[4096] = {};
    SQLGetPrivateProfileStringW(W(name), key, W(u""), value, 4096, W(u"odbc.ini"));
    values[CString(reinterpret_cast<const WCHAR*>(key))] = CString(reinterpret_cast<const WCHAR*>(value));
  }
  SQLSetConfigMode(ODBC_BOTH_DSN);
  return length > 0;
}

void RemoveOdbcUserDataSource(const CString& name) {
  SQLSetConfigMode(ODBC_USER_DSN);
  SQLRemoveDSNFromIniW(W(name));
  SQLSetConfigMode(ODBC_BOTH_DSN);
}

bool ConfigureOdbcDataSource(bool system, const CString& driver, const CString& name, CString& error) {
  error.Empty();
  // "DSN=name", each entry ended by a NUL and the list by a second one.
  std::u16string attributes = u"DSN=" + name.str();
  attributes.push_back(u'\0');
  attributes.push_back(u'\0');
  if (SQLConfigDataSourceW(nullptr, system ? ODBC_CONFIG_SYS_DSN : ODBC_CONFIG_DSN, W(driver),
                           reinterpret_cast<const SQLWCHAR*>(attributes.c_str())))
    return true;
  // A request that failed or was cancelled without a message of its own is no error to show.
  for (WORD index = 1; index <= 8; ++index) {
    ODBC_DWORD code = 0;
    SQLWCHAR message[1024] = {};
    WORD length = 0;
    if (SQLInstallerErrorW(index, &code, message, 1024, &length) != SQL_SUCCESS) break;
    if (code == ODBC_ERROR_REQUEST_FAILED || code == ODBC_ERROR_USER_CANCELED) break;
    error = CString(reinterpret_cast<const WCHAR*>(message));
    return false;
  }
  return true;
}

bool CreateOdbcDataSource(CString& error) {
  // The driver manager makes data sources only through a user-interface plug-in it loads itself;
  // without one it refuses.
  if (SQLCreateDataSourceW(nullptr, nullptr)) return true;
  error = InstallerError();
  return false;
}
