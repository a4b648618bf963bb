#pragma once
// What a database adapter reads goes straight into the import manager's working project: each
// column a field definition, each row an office of the first scenario holding one person, each cell
// the value of the column's field for that row. The buffer keeps the columns and rows so that a
// value is addressed by row and column number, and publishes which columns are excluded
// (parameter 1159). Every change goes through the project's commands.
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XData.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

class CImportManager;
class CRecordBuffer;
class XChFieldDef;
class XProject;
namespace vlx {
class XObj;
}

class CFieldHeader {
public:
  CFieldHeader(LONG fieldDefId, CRecordBuffer& owner) : m_fieldDefId(fieldDefId), m_owner(owner) {}

  LONG GetFieldDefId() const { return m_fieldDefId; }
  bool IsExcluded() const { return m_excluded; }
  // Sets the flag and publishes the field types again; answers what publishing answers.
  bool SetExcluded(bool excluded);
  void SetName(const CString& name);
  // The definition's name; `name` is left as it was when the definition is gone.
  void GetName(CString& name) const;
  void SetSchema(LONG schema);
  // An amount format without decimal digits.
  void SetNumberFormat();
  void SetDateFormat(const CString& format);

private:
  XPtr<XChFieldDef> Definition() const;

  bool m_excluded = false;
  LONG m_fieldDefId;
  CRecordBuffer& m_owner;
};

class CRecordRow {
public:
  CRecordRow(LONG officeId, CRecordBuffer& owner) : m_officeId(officeId), m_owner(owner) {}

  LONG GetOfficeId() const { return m_officeId; }
  // The field value that holds this row's cell of the column; null when any link is missing.
  XPtr<vlx::XObj> FindFieldValue(int column) const;
  void SetValue(int column, const XVariant& value);

private:
  LONG m_officeId;
  CRecordBuffer& m_owner;
};

class CRecordBuffer {
public:
  explicit CRecordBuffer(CImportManager* manager) : m_manager(manager) {}
  ~CRecordBuffer();
  CRecordBuffer(const CRecordBuffer&) = delete;
  CRecordBuffer& operator=(const CRecordBuffer&) = delete;

  // Deletes the project's field definitions and scenarios, empties the buffer and starts a fresh
  // scenario with a chart.
  void Reset();
  // Null, adding nothing, when the project makes no field definition.
  CFieldHeader* AddColumn();
  // Null, adding nothing and leaving `rowNumber`, without a scenario, an office or a person.
  CRecordRow* AddRow(int& rowNumber);
  CRecordRow* GetRow(int n) const { return m_rows[size_t(n)].get(); }
  CFieldHeader* GetColumn(int n) const { return m_columns[size_t(n)].get(); }
  int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  // Writes the field-type list, unless the manager has saved data; answers whether it has.
  bool SaveFieldTypes();
  // Forgets the columns and rows; the project keeps what they made.
  void Clear();

  XProject* Project() const;

private:
  CImportManager* m_manager;
  XPtr<XObject> m_anchor;
  std::vector<std::unique_ptr<CFieldHeader>> m_columns;
  std::vector<std::unique_ptr<CRecordRow>> m_rows;
};
