#pragma once
// The LDAP adapter: it reads an ".ldap" settings file, logs on to the directory server (asking
// the user unless a remembered logon is to be used) and turns every entry of the search into one
// record, one text field per accepted attribute (cn and displayName are name fields).
//
// The settings file's keys, section [logon]: server (a host, "host:port", or an ldap:// or
// ldaps:// address), user (the bind name), protocol ("2" binds as LDAP version 2, anything else
// as version 3), starttls ("1" switches an ldap:// connection to TLS before the bind),
// allowplainbind ("1" lets a password go to the server over a connection without TLS; without it
// such a logon is refused), rememberpassword, password (sealed; written by the adapter) and
// skiplogon ("1" each). Section [config]: filter, base (bases separated by ";"), acceptedfields
// and lowercase (attribute names separated by ","), multivalued ("first", "append", or separate
// fields).
#include <map>
#include <memory>
#include <vector>

#include "platform/CString.h"

class CImportManager;
class CRecordBuffer;

class CLdapSource {
public:
  enum EMultiValued { kFirstOnly = 0, kSeparateFields = 1, kAppend = 2 };

  explicit CLdapSource(CImportManager* manager);
  ~CLdapSource();
  CLdapSource(const CLdapSource&) = delete;
  CLdapSource& operator=(const CLdapSource&) = delete;

  bool ReadSettings();
  // Until a bind succeeds or the user gives up; a successful logon is written to the settings.
  bool Logon();
  bool Run();
  // One line of an entry, "name: value\n"; false for a line that is none.
  bool ProcessLine(const CString& line);
  void ReportError(const CString& text);
  CImportManager* GetManager() const { return m_manager; }

protected:
  // The logon dialog; false for Cancel, and in a run without a user.
  virtual bool AskLogon(CString& user, CString& password, bool& remember, bool& skip);

private:
  CString ReadKey(const char16_t* section, const char16_t* key) const;
  void WriteKey(const char16_t* key, const CString& value) const;
  // An empty password binds only without a user name, as an anonymous logon.
  bool Bind(const CString& user, const CString& password);
  void ClearImport();
  void SetField(const CString& name, const CString& value);
  int CreateField(const CString& name);
  void WriteValue(const CString& value, bool append, int column);

  struct CFieldEntry {
    int column;
    bool set;
  };

  CImportManager* m_manager;
  CString m_settings;
  std::unique_ptr<CRecordBuffer> m_records;
  std::map<CString, CFieldEntry> m_fields;
  // The texts of the record being filled, by column.
  std::vector<CString> m_texts;
  int m_row = -1;
  bool m_connected = false;
  CString m_filter, m_base, m_accepted, m_lowercase;
  EMultiValued m_multiValued = kSeparateFields;
  CString m_user, m_server, m_password;
  bool m_remember = false, m_skipLogon = false;
};

// A remembered password as the settings file holds it: sealed, or in the older ASCII85 form.
CString OpenRememberedPassword(const CString& stored);
