#pragma once
// The rows of the settings database's nine tables. A row class knows its table, reads a row of a
// result by column name and gives its columns with their values for a write; the manager builds
// the statements. Texts are cut to 255 characters where the table keeps short texts.
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "ZTDatabase/DbQuery.h"
#include "platform/CString.h"

class IDbRow;

// The columns of a write: names with their values. The ID column is never among them, except
// in an Attributes row, whose ID is the parameter id.
using CDbFields = std::vector<std::pair<const char*, CDbValue>>;

class CZTRecord {
public:
  virtual ~CZTRecord() = default;
  virtual CString GetTableName() const { return {}; }
  virtual void Update(CDbFields& fields) const { (void)fields; }
  virtual void Read(const IDbRow& row) { (void)row; }
  virtual CString GetStringValue() const { return {}; }
  // The condition on the row's own ID.
  virtual CDbCondition GetUniqueID() const { return CDbCondition().Equal("ID", int64_t{m_ID}); }

  LONG m_ID = 0;
  // Marks of the template cache.
  bool m_bModified = false;
  bool m_bDeleted = false;
  bool m_bNew = false;
};

class UsersRecord : public CZTRecord {
public:
  CString GetTableName() const override { return u"Users"; }
  void Update(CDbFields& fields) const override;
  void Read(const IDbRow& row) override;

  CString m_Name, m_FullName, m_Description;
};

class AttrRecord : public CZTRecord {
public:
  CString GetTableName() const override { return u"Attributes"; }
  void Update(CDbFields& fields) const override;
  void Read(const IDbRow& row) override;

  CString m_Name;
  LONG m_Type = 0;
  CString m_Comment;
};

class TemplateRecord : public CZTRecord {
public:
  CString GetTableName() const override { return u"Templates"; }
  void Update(CDbFields& fields) const override;
  void Read(const IDbRow& row) override;

  CString m_Name, m_Description;
  LONG m_UserID = 0;
  CString m_Adapter;
};

// One piece of a stored value; the piece column is sAttrValue.
class TemplatesAttrRecord : public CZTRecord {
public:
  CString GetTableName() const override { return u"TemplatesAttr"; }
  void Update(CDbFields& fields) const override;
  void Read(const IDbRow& row) override;
  CString GetStringValue() const override { return m_Value; }

  LONG m_TemplateID = 0;
  LONG m_AttrID = 0;
  CString m_Value;
  LONG m_lAttrValue = 0;
  double m_dAttrValue = 0;
  short m_Order = 0;

protected:
  virtual const char* OwnerColumn() const { return "TemplateID"; }
};

class DefSettingsRecord : public CZTRecord {
public:
  CString GetTableName() const override { return u"DefaultSettings"; }
  void Update(CDbFields& fields) const override;
  void Read(const IDbRow& row) override;

  LONG m_UserID = 0;
  CString m_Adapter, m_Description;
};

// A per-adapter default piece: m_TemplateID holds the DefaultSettings row.
class DefSettingsAttrRecord : public TemplatesAttrRecord {
public:
  CString GetTableName() const override { return u"DefaultSettingsAttr"; }

protected:
  const char* OwnerColumn() const override { return "DefaultSettingsID"; }
};

class ImportDataRecord : public CZTRecord {
public:
  CString GetTableName() const override { return u"ImportList"; }
  void Update(CDbFields& fields) const override;
  void Read(const IDbRow& row) override;

  LONG m_UserID = 0;
  LONG m_TemplateID = 0;
  CString m_InputSourceName, m_OutputSourceName, m_Adapter;
  CDbDate m_Date;
  bool m_DateValid = true;
  CString m_Comment, m_Style, m_Title;
  short m_Target = 0;
};

class ShortcutsRecord : public ImportDataRecord {
public:
  CString GetTableName() const override { return u"Shortcuts"; }
};

class RefreshableProjectRecord : public CZTRecord {
public:
  CString GetTableName() const override { return u"Organization"; }
  void Update(CDbFields& fields) const override;
  void Read(const IDbRow& row) override;

  CString m_Name, m_Description, m_Comment;
  LONG m_UserID = 0;
};

// Lists that own their rows.
template <class Row>
class CZTRecordList {
public:
  void Clear() { m_rows.clear(); }
  Row& AddTail(const Row& row) { return *m_rows.emplace_back(std::make_unique<Row>(row)); }
  size_t GetCount() const { return m_rows.size(); }
  bool IsEmpty() const { return m_rows.empty(); }
  auto begin() const { return m_rows.begin(); }
  auto end() const { return m_rows.end(); }
  auto begin() { return m_rows.begin(); }
  auto end() { return m_rows.end(); }
  // Row n, counted from the head.
  Row& GetAt(size_t n) const { return **std::next(m_rows.begin(), n); }
  auto Insert(typename std::list<std::unique_ptr<Row>>::iterator before, const Row& row) {
    return m_rows.insert(before, std::make_unique<Row>(row));
  }
  auto Erase(typename std::list<std::unique_ptr<Row>>::iterator at) { return m_rows.erase(at); }
  // Moves the row at `at` to the end of `other`; the row itself stays where it is in memory.
  void MoveTo(typename std::list<std::unique_ptr<Row>>::iterator at, CZTRecordList& other) {
    other.m_rows.splice(other.m_rows.end(), m_rows, at);
  }

private:
  std::list<std::unique_ptr<Row>> m_rows;
};

using ImportDataList = CZTRecordList<ImportDataRecord>;
using ShortcutsList = CZTRecordList<ShortcutsRecord>;
using TemplatesAttrList = CZTRecordList<TemplatesAttrRecord>;
