#pragma once
// The settings database: per user, the stored import and publish set-ups (templates of parameter
// values), the per-adapter default settings, the recent imports, the shortcuts and the projects
// that can be refreshed. An embedded SQLite file by default; a server database through ODBC
// when the data source is an ODBC connection string. On a server the user is the database login.
#include <vector>

#include "ZTDatabase/DbQuery.h"
#include "ZTDatabase/ZTRecords.h"
#include "platform/CString.h"

// What an import or publish row produces; numbered by the import and publish code.
enum EIPTarget : int;

// Where the settings database's messages go: the desktop shows them in message boxes; without
// one, errors go to the standard error stream and questions are answered no.
class IDbMessages {
public:
  virtual void ShowError(const CString& text) = 0;
  virtual bool AskYesNo(const CString& text) = 0;

protected:
  ~IDbMessages() = default;
};

class XZTDbMgr {
public:
  XZTDbMgr() = default;
  XZTDbMgr(const XZTDbMgr&) = default;
  XZTDbMgr& operator=(const XZTDbMgr&) = default;
  virtual ~XZTDbMgr() = default;

  // The new nesting level; -1 when no transaction could begin.
  virtual LONG BeginTrans() = 0;
  // 0 when the transaction ended as asked.
  virtual LONG CommitTrans() = 0;
  virtual LONG RollbackTrans() = 0;
  virtual bool Open() = 0;
  // With idColumn 0 or more the new row's ID goes where newId points.
  virtual bool AddRecord(CZTRecord& record, LONG* newId, short idColumn) = 0;
  virtual bool DeleteRecord(CZTRecord& record) = 0;
  virtual bool GetFirstRecord(CZTRecord& record, const CDbCondition& where, const CDbOrder& orderBy, bool update,
                              bool addIfMissing) = 0;
  virtual bool ReadTemplate(LONG templateId) = 0;
  virtual bool WriteTemplate() = 0;
  virtual bool WriteParamValue(const CString& value, LONG templateId, int attrId, LONG attrIndex) = 0;
  virtual void GetAllImportList(ImportDataList& list) = 0;
  virtual void GetShortcutList(ShortcutsList& list, const CString& title, EIPTarget target) = 0;
  virtual void GetShortcutList(ShortcutsList& list, EIPTarget target) = 0;
  virtual bool GetShortcutRecord(ShortcutsRecord& record, int id) = 0;
  virtual CString GetParamValueW(LONG templateId, int attrId, LONG attrIndex) = 0;
  virtual bool GetParamValueW(const WCHAR* adapter, int attrId, CString& value, LONG templateId, LONG attrIndex) = 0;
  virtual bool PutParamValueW(const WCHAR* adapter, int attrId, const CString& value, LONG templateId, LONG attrIndex) = 0;
  virtual bool DeleteParamValue(const WCHAR* adapter, int attrId, LONG templateId, LONG attrIndex, int fromOrder) = 0;
  virtual bool RemoveUnusedData() = 0;
  virtual void GetRefreshableProjects(std::vector<CString>& names) = 0;
  virtual void AddRefreshableProject(const CString& name) = 0;
  virtual void DeleteRefreshableProject(const CString& name) = 0;
  // Deletes the user's template with its value rows, in one transaction.
  virtual bool DeleteTemplate(LONG templateId) = 0;

  void SetUser(const CString& user) { m_strUser = user; }
  void SetPassword(const CString& password) { m_strPassword = password; }
  void SetProvider(const CString& provider) { m_strProvider = provider; }
  // A file path for SQLite, an ODBC connection string for a server.
  void SetDataSource(const CString& source) { m_strDataSource = source; }
  void SetMDBProvider() { m_strProvider = kSqliteProvider; }
  void SetSQLSERVERProvider() { m_strProvider = kOdbcProvider; }
  LONG GetUserID() const { return m_lUserID; }
  CString GetUserNameW() const { return m_strUser; }
  void SetRemoveUnusedData(bool remove) { m_bRemoveUnusedData = remove; }

  // Keeps a user name given with SetUser, else takes the system's name of the user ("ZT_Guest"
  // without one). Always true.
  bool Login();
  LONG UserRegistry(bool);
  // The row found by the condition (its own ID when the condition is empty) is rewritten.
  bool UpdateRecord(CZTRecord& record, const CDbCondition& where);
  bool UpdateOrAddRecord(CZTRecord& record, const CDbCondition& where, const CDbOrder& orderBy);

  CString GetTemplateName(LONG id);
  LONG GetTemplateID(const CString& name);
  LONG GetPreferTemplate(const WCHAR* inputSource, const WCHAR* adapter);
  bool DeleteShortcut(ShortcutsRecord& record, bool ask, bool report);
  bool AddImportData(ImportDataRecord& record);
  bool AddShortcut(ShortcutsRecord& record);
  bool FindRefrehableProject(RefreshableProjectRecord& record);

  // Escapes tab, line feed, carriage return, space and backslash (decode false), or undoes it.
  static void PrepareTabString(CString& text, bool decode);
  // "=" and the text as a quoted literal. Kept for callers that still build conditions as text;
  // the settings database itself binds every value.
  static CString GetWhereString(const CString& value);

  static void SetMessages(IDbMessages* messages);
  static void ShowMessage(const CString& text);
  static bool AskYesNo(const CString& text);

  static constexpr const WCHAR* kSqliteProvider = u"SQLite";
  static constexpr const WCHAR* kOdbcProvider = u"ODBC";

protected:
  virtual CString GetUnionString(CZTRecord& record, const CDbCondition& where, const CDbOrder& orderBy) = 0;

  CString m_strUser;
  CString m_strPassword;
  CString m_strProvider;
  CString m_strDataSource;
  LONG m_lUserID = 0;
  bool m_bRemoveUnusedData = true;
  bool m_bConnectionCreated = false;
};

// The caller deletes the manager.
XZTDbMgr* CreateZTDbMgr();
