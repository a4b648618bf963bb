#include "framework/GenericImportSchema.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "DBAdapters/RecordBuffer.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiMode.h"

namespace {

// Whether the text holds more than one statement: something other than blanks and comments after
// a ";" outside quotes and comments (drivers that take several statements run them all).
bool HasSeveralStatements(const std::u16string& text) {
  bool ended = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'-' && i + 1 < text.size() && text[i + 1] == u'-') {
      i = text.find(u'\n', i);
      if (i == std::u16string::npos) return false;
    } else if (c == u'/' && i + 1 < text.size() && text[i + 1] == u'*') {
      i = text.find(u"*/", i + 2);
      if (i == std::u16string::npos) return false;
      ++i;
    } else if (ended && c != u';' && c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') {
      return true;
    } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
      // A doubled quote inside closes and opens again, which comes to the same.
      i = text.find(c == u'[' ? u']' : c, i + 1);
      if (i == std::u16string::npos) return false;
    } else if (c == u';') {
      ended = true;
    }
  }
  return false;
}

// A statement that only reads: one statement, and it begins with SELECT.
bool IsQuery(const CString& statement) {
  CString start = statement;
  start.Trim();
  const CString word = start.Left(6);
  const char16_t after = start.GetLength() > 6 ? start[6] : u' ';
  return word.CompareNoCase(u"SELECT") == 0 &&
         !((after >= u'A' && after <= u'Z') || (after >= u'a' && after <= u'z') || (after >= u'0' && after <= u'9') ||
           after == u'_') &&
         !HasSeveralStatements(start.str());
}

// Owned by someone else, or writable by the group or others.
bool OthersMayChange(const CString& path) {
  struct stat status {};
  if (::stat(ToUtf8(path.str()).c_str(), &status) != 0) return true;
  return status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace

bool CGenericImportSchema::MayRunStatement(const CString& definitionPath, const CString& path, const CString& statement,
                                           const CString& question, const CString& refused) {
  if (IsQuery(statement) || (!OthersMayChange(definitionPath) && !OthersMayChange(path))) return true;
  if (AfxGetUiMode() == EUiMode::Batch) {
    AfxMessageBox(refused.GetString(), MB_OK | MB_ICONERROR);
    return false;
  }
  if (AfxMessageBox(question.GetString(), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES) return true;
  if (m_adapter) m_adapter->GetManager()->PutMessage(kMessageFatal, refused.GetString(), -1);
  return false;
}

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
