#include "framework/GenericImportSchema.h"

#include "DBAdapters/RecordBuffer.h"

bool CGenericImportSchema::Attach(IGenericAdapter* adapter) {
  if (!adapter || adapter->GetKind() != GetAdapterKind()) return false;
  m_adapter = adapter;
  return true;
}

bool CGenericImportSchema::SetSource(const CString& connection, dbadapter::CIniSection* schema) {
  if (!schema) return false;
  m_connection = connection;
  m_schema = schema;
  return true;
}

bool CGenericImportSchema::BeginRow() {
  auto* adapter = dynamic_cast<CGenericAdapter*>(m_adapter);
  m_column = 0;
  return adapter && adapter->GetRecordBuffer().AddRow(m_row) != nullptr;
}

void CGenericImportSchema::AddValue(CString& text) {
  std::u16string units = text.str();
  for (char16_t& c : units)
    if (c == u'\u00A0' || (c >= u'\t' && c <= u'\r')) c = u' ';
  text = CString(units);
  text.Trim();
  XVariant value;
  value.SetString(text.GetString());
  AddVariant(value);
}

void CGenericImportSchema::AddVariant(const XVariant& value) {
  auto* adapter = dynamic_cast<CGenericAdapter*>(m_adapter);
  if (!adapter) return;
  CRecordBuffer& records = adapter->GetRecordBuffer();
  if (m_row < 0 || m_row >= records.GetRowCount()) return;
  CRecordRow* row = records.GetRow(m_row);
  if (m_column >= records.GetColumnCount() && !records.AddColumn()) return;
  row->SetValue(m_column, value);
  ++m_column;
}
