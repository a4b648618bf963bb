#pragma once
// The ODBC adapter's import (the ADO adapter's too): the pre-import statement, the column names
// query, the data query read typed into the record buffer (one field per column, one record per
// row) and the post-import statement, as the definition's SCHEMA section names them.
#include <map>
#include <vector>

#include "framework/GenericImportSchema.h"
#include "platform/CString.h"

class CDatabase;
class CFieldHeader;
class CImportManager;
class CRecordset;
class IImportProgress;
struct CODBCFieldInfo;

class COdbcImportSchema : public CGenericImportSchema {
public:
  CString GetAdapterKind() override { return u"ODBC"; }
};

class COdbcSchemaCustom : public COdbcImportSchema {
public:
  CString GetSchemaName() override { return u"CUSTOM"; }
  bool Import() override;
  IGenericAdapter* GetAdapter() const { return m_adapter; }

private:
  // One statement, a column or a row failed: the report is made where it is caught.
  struct CReadFailure {};

  void ReadSettings();
  // The file's path in the query folder; empty for no file name.
  CString QueryPath(const CString& key) const;
  bool Connect(CDatabase& database);
  // A statement file that is not there is no statement; false when it failed or was refused.
  bool RunStatement(CDatabase& database, const CString& key, UINT message, UINT hint);
  // A statement other than a query from a file that others may change runs only when confirmed;
  // every statement of the definition passes this one rule before it reaches the driver.
  bool MayRun(const CString& path, const CString& statement);
  // False when the field-name statement was refused; a failed one is reported and the import goes on.
  bool ReadFieldNames(CRecordset& recordset);
  bool ReadRows(CRecordset& recordset, const CString& path, const CString& query, IImportProgress* progress);
  void AddColumns(CRecordset& recordset, std::vector<short>& fetchTypes, std::vector<int>& fullNameParts);
  void SetRole(CFieldHeader& header, const CODBCFieldInfo& info);
  void Report(const CString& message, const CString* driverText, const CString& hint);
  // The definition file's path: the source text less "file://".
  CString DefinitionPath() const;
  CImportManager* Manager() const;

  CString m_queryDir, m_fldPosition, m_fldReportsTo;
  std::vector<CString> m_fieldsToImport, m_fullName;
  std::map<CString, CString> m_fieldNames, m_dateFormats;
  bool m_noData = true;
};
