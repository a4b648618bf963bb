#pragma once
// An import schema reads a source's records through its adapter into the adapter's record buffer,
// one value after another into the current row's next column.
#include "framework/GenericAdapter.h"
#include "platform/CString.h"
#include "vlx/XVariant.h"

namespace dbadapter {
class CIniSection;
}

class IGenericImportSchema {
public:
  virtual CString GetSchemaName() = 0;
  virtual CString GetAdapterKind() = 0;
  virtual bool Attach(IGenericAdapter* adapter) = 0;
  virtual bool SetSource(const CString& connection, dbadapter::CIniSection* schema) = 0;
  virtual bool Import() = 0;
  virtual ~IGenericImportSchema() = default;
};

class CGenericImportSchema : public IGenericImportSchema {
public:
  CString GetSchemaName() override { return u"GENERIC"; }
  CString GetAdapterKind() override { return u"NONE"; }
  // Only an adapter of this schema's kind, exactly.
  bool Attach(IGenericAdapter* adapter) override;
  bool SetSource(const CString& connection, dbadapter::CIniSection* schema) override;
  bool Import() override { return false; }
  virtual void Idle() {}

protected:
  // A new row: the values that follow go to its columns from the first.
  bool BeginRow();
  // White space and no-break spaces become blanks, the ends are trimmed, and the text is added.
  void AddValue(CString& text);
  // A statement other than a query, from files that others may change, runs only when the user
  // confirms it (the question); a run without a user refuses it. Every statement of a definition
  // passes this one rule before it reaches the database.
  bool MayRunStatement(const CString& definitionPath, const CString& path, const CString& statement,
                       const CString& question, const CString& refused);
  // Into the current row's next column, adding the column when the row goes past the last one.
  void AddVariant(const XVariant& value);

  IGenericAdapter* m_adapter = nullptr;
  CString m_connection;
  dbadapter::CIniSection* m_schema = nullptr;
  int m_row = 0;
  int m_column = 0;
};
