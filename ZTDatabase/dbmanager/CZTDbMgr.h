#pragma once
// The settings-database manager over one back-end connection. Statements on a table that belongs
// to users are always limited to this manager's user: by UserID, or, for value rows, by the
// owner row's UserID.
#include <map>
#include <memory>

#include "ZTDatabase/XZTDbMgr.h"
#include "dbbackend/IDbBackend.h"

class CZTDbMgr : public XZTDbMgr {
public:
  CZTDbMgr();
  ~CZTDbMgr() override;
  CZTDbMgr(const CZTDbMgr&) = delete;
  CZTDbMgr& operator=(const CZTDbMgr&) = delete;

  LONG BeginTrans() override;
  LONG CommitTrans() override;
  LONG RollbackTrans() override;
  bool Open() override;
  bool AddRecord(CZTRecord& record, LONG* newId, short idColumn) override;
  bool DeleteRecord(CZTRecord& record) override;
  bool GetFirstRecord(CZTRecord& record, const CDbCondition& where, const CDbOrder& orderBy, bool update,
                      bool addIfMissing) override;
  bool ReadTemplate(LONG templateId) override;
  bool WriteTemplate() override;
  bool WriteParamValue(const CString& value, LONG templateId, int attrId, LONG attrIndex) override;
  void GetAllImportList(ImportDataList& list) override;
  void GetShortcutList(ShortcutsList& list, const CString& title, EIPTarget target) override;
  void GetShortcutList(ShortcutsList& list, EIPTarget target) override;
  bool GetShortcutRecord(ShortcutsRecord& record, int id) override;
  CString GetParamValueW(LONG templateId, int attrId, LONG attrIndex) override;
  bool GetParamValueW(const WCHAR* adapter, int attrId, CString& value, LONG templateId, LONG attrIndex) override;
  bool PutParamValueW(const WCHAR* adapter, int attrId, const CString& value, LONG templateId, LONG attrIndex) override;
  bool DeleteParamValue(const WCHAR* adapter, int attrId, LONG templateId, LONG attrIndex, int fromOrder) override;
  bool RemoveUnusedData() override;
  void GetRefreshableProjects(std::vector<CString>& names) override;
  void AddRefreshableProject(const CString& name) override;
  void DeleteRefreshableProject(const CString& name) override;
  bool DeleteTemplate(LONG templateId) override;

  static void DbErrorMsg(const CDbError& error);
  // Typed column getters: a null or missing column gives the empty text, 0, false or 0.0; a
  // date that does not convert is marked invalid.
  static CString GetString(const IDbRow& row, const char* column);
  static LONG GetLong(const IDbRow& row, const char* column);
  static short GetShort(const IDbRow& row, const char* column);
  static bool GetBool(const IDbRow& row, const char* column);
  static double GetDouble(const IDbRow& row, const char* column);
  static CDbDate GetDate(const IDbRow& row, const char* column, bool& valid);

  // The rows of the Attributes table, by parameter id.
  size_t GetAttributeCount() const { return m_attributes.size(); }

protected:
  CString GetUnionString(CZTRecord& record, const CDbCondition& where, const CDbOrder& orderBy) override;

private:
  using Cursor = std::unique_ptr<IDbCursor>;

  bool Connect();
  bool LoadAttributes();
  bool CompleteAttributes();
  // Failure reported; a transaction of this operation is rolled back.
  bool Fail();
  bool FailAndRollback();
  // The whole list, or false when reading it stopped short.
  bool ReadImportList(ImportDataList& list);
  bool ReadShortcutList(ShortcutsList& list, const CDbCondition& where);

  CDbCondition Scoped(const CString& table, CDbCondition where) const;
  Cursor Select(const CString& table, const CDbCondition& where, const CDbOrder& orderBy);
  bool Insert(const CZTRecord& record, LONG* newId);
  bool Rewrite(const CZTRecord& record, LONG id);
  bool Delete(const CString& table, const CDbCondition& where);
  // Drains a cursor; false when it ended on an error.
  bool Finish(IDbCursor& cursor);

  // Template cache.
  CDbCondition ValueCondition(const char* ownerColumn, LONG owner, int attrId, LONG attrIndex, int fromOrder) const;
  bool CacheTemplate(LONG templateId);
  // The cached copy of a template changed in the database directly is dropped.
  void ForgetTemplate(LONG templateId);
  bool FindDefaults(const WCHAR* adapter, DefSettingsRecord& owner);
  bool OwnsTemplate(LONG templateId);
  void UpdateCache(int attrId, const CString& value, LONG attrIndex);
  CString JoinPieces(const CString& table, const CDbCondition& where);

  std::unique_ptr<IDbBackend> m_backend;
  std::map<WORD, std::unique_ptr<AttrRecord>> m_attributes;
  TemplateRecord m_template;
  TemplatesAttrList m_cache;
};

// The pieces a stored value is cut into.
constexpr int kPieceLength = 255;
