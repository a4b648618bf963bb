#pragma once
// The Oracle adapter's import: the pre-import statement, the column names query, the data query
// read as text into the record buffer (one field per column, one record per row) and the
// post-import statement, as the definition's SCHEMA section names them.
#include <map>
#include <memory>
#include <vector>

#include "framework/GenericImportSchema.h"
#include "platform/CString.h"
#include "platform/Oci.h"

class COraSource;
class IImportProgress;

class COraImportSchema : public CGenericImportSchema {
public:
  CString GetAdapterKind() override { return u"ORA"; }
};

class COraSchemaCustom : public COraImportSchema {
public:
  // The widest column buffer, its terminating zero included, and the most columns taken.
  static constexpr int kMaxColumnBuffer = 64 * 1024;
  static constexpr oci::ub4 kMaxColumns = 1000;

  CString GetSchemaName() override { return u"CUSTOM"; }
  bool Import() override;
  IGenericAdapter* GetAdapter() const { return m_adapter; }

private:
  // One defined query: a text buffer and an indicator per column.
  struct CDefined {
    std::vector<std::unique_ptr<char[]>> buffers;
    std::vector<oci::sb2> indicators;
    size_t size = 0;
    CString Text(size_t column) const;
  };
  struct CUserAbort {};

  COraSource& Source() const;
  void ReadSettings();
  CString QueryPath(const CString& key) const;
  bool OpenSchemaClient();
  void CheckOciStatus(oci::sword status);
  void ReportOracleError(const CString& title, void* error, const CString* hint);
  void Prepare(const CString& text);
  void Execute(oci::ub4 mode);
  // Describes the prepared query; the column names when asked for.
  oci::ub4 Describe(size_t& size, std::vector<CString>* names);
  void Define(CDefined& defined, oci::ub4 count, size_t size);
  // The next row into the buffers; false at the end.
  bool Fetch();
  void LogOff();
  // A statement file that is not there is no statement; false when it failed or was refused.
  bool RunStatement(const CString& key, UINT message, UINT hint);
  void ReadFieldNames();
  bool ReadRows(const CString& path, const CString& query);

  CString m_queryDir, m_fldPosition, m_fldReportsTo;
  std::vector<CString> m_fieldsToImport, m_fullName;
  std::map<CString, CString> m_fieldNames;
  oci::sb4 m_errorCode = 0;
  int m_rows = 0;
};
