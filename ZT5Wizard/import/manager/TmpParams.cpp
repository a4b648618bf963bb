// The import manager's parameter store while a settings project is set: the run's overlay, then
// the settings project's own parameters, then the database store.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "VLZtxx/files/Ascii85.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/RefreshInfo.h"
#include "import/manager/CImportTmpPids.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

bool IsText(const XVariant& value) { return value.Tag() == XVariant::kText; }
bool IsBytes(const XVariant& value) { return value.Tag() == XVariant::kBytes; }
bool IsDouble(const XVariant& value) { return value.Tag() == XVariant::kNumber; }
bool IsLong(const XVariant& value) { return value.Tag() == XVariant::kLong; }
bool IsBoolOrNumber(const XVariant& value) { return value.Tag() == XVariant::kByte || IsLong(value) || IsDouble(value); }
bool IsAny(const XVariant& value) { return !value.IsEmpty(); }

bool AsBool(const XVariant& value) {
  if (value.Tag() == XVariant::kByte) return value.GetByte() != 0;
  return IsLong(value) ? value.GetLong() != 0 : value.GetDouble() != 0;
}

// The text the database store would hold for the value.
CString TextOf(const XVariant& value) {
  switch (value.Tag()) {
    case XVariant::kText:
      return value.GetText();
    case XVariant::kByte:
      return value.GetByte() ? u"1" : u"0";
    case XVariant::kLong:
      return FromUtf8(std::to_string(value.GetLong()));
    case XVariant::kNumber: {
      char text[64];
      std::snprintf(text, sizeof text, "%f", value.GetDouble());
      return FromUtf8(text);
    }
    case XVariant::kBytes: {
      std::string text;
      nsPID::Ascii85Encode(value.GetBytes(), value.GetLength(), text);
      return FromUtf8(text);
    }
    default:
      return CString();
  }
}

}  // namespace

CString CImportManager::GetParamStringW(int pid, LONG index) {
  XVariant value;
  if (m_tmpPids->Read(pid, index, IsText, value)) return value.GetText();
  return CWizardManager::GetParamStringW(pid, index);
}

void CImportManager::PutParamStringW(int pid, const WCHAR* value, LONG index) {
  if (!m_settingsProject) return CWizardManager::PutParamStringW(pid, value, index);
  XVariant text;
  text.SetString(value ? value : u"");
  m_tmpPids->Put(pid, index, std::move(text));
}

LONG CImportManager::GetParamBinary(int pid, LONG size, void* buffer, LONG index) const {
  XVariant value;
  if (!m_tmpPids->Read(pid, index, IsBytes, value)) return CWizardManager::GetParamBinary(pid, size, buffer, index);
  const LONG length = static_cast<LONG>(value.GetLength());
  if (size <= 0 || !buffer) return length;
  const LONG copied = std::min(size, length);
  if (copied > 0) std::memcpy(buffer, value.GetBytes(), copied);
  return copied;
}

void CImportManager::PutParamBinary(int pid, LONG size, const void* data, LONG index) {
  if (!m_settingsProject) return CWizardManager::PutParamBinary(pid, size, data, index);
  XVariant bytes;
  bytes.SetBytes(data && size > 0 ? static_cast<DWORD>(size) : 0, data);
  m_tmpPids->Put(pid, index, std::move(bytes));
}

double CImportManager::GetParamDouble(int pid, LONG index) const {
  XVariant value;
  return m_tmpPids->Read(pid, index, IsDouble, value) ? value.GetDouble() : CWizardManager::GetParamDouble(pid, index);
}

void CImportManager::PutParamDouble(int pid, double value, LONG index) {
  if (!m_settingsProject) return CWizardManager::PutParamDouble(pid, value, index);
  XVariant number;
  number.SetDouble(value);
  m_tmpPids->Put(pid, index, std::move(number));
}

CString CImportManager::GetParamValueW(int pid, LONG index) {
  XVariant value;
  return m_tmpPids->Read(pid, index, IsAny, value) ? TextOf(value) : CWizardManager::GetParamValueW(pid, index);
}

LONG CImportManager::GetParamLong(int pid, LONG index) const {
  XVariant value;
  return m_tmpPids->Read(pid, index, IsLong, value) ? value.GetLong() : CWizardManager::GetParamLong(pid, index);
}

void CImportManager::PutParamLong(int pid, LONG value, LONG index) {
  if (!m_settingsProject) return CWizardManager::PutParamLong(pid, value, index);
  XVariant number;
  number.SetTag5(value);
  m_tmpPids->Put(pid, index, std::move(number));
}

bool CImportManager::GetParamBool(int pid, LONG index) const {
  XVariant value;
  return m_tmpPids->Read(pid, index, IsBoolOrNumber, value) ? AsBool(value) : CWizardManager::GetParamBool(pid, index);
}

void CImportManager::PutParamBool(int pid, bool value, LONG index) {
  if (!m_settingsProject) return CWizardManager::PutParamBool(pid, value, index);
  XVariant flag;
  flag.SetTag4(value ? 1 : 0);
  m_tmpPids->Put(pid, index, std::move(flag));
}

bool CImportManager::IsPidExists(int pid, LONG index) const {
  XVariant value;
  return m_tmpPids->Read(pid, index, IsAny, value) || CWizardManager::IsPidExists(pid, index);
}

void CImportManager::SaveAllTmpPids() {
  m_tmpPids->SaveAll();
  if (!m_settingsProject || static_cast<int>(GetTarget()) != 100) return;  // a refresh run
  // The flags go with the chart's refresh record, so that its next refresh knows its key form.
  std::vector<BYTE> info;
  const XPtr<XChHierarchy> stamped = StampedHierarchy(m_settingsProject, &info);
  if (stamped && WriteRefreshFlags(info, static_cast<DWORD>(m_refreshFlags)))
    stamped->SetRefreshStamp(info.data(), static_cast<LONG>(info.size()));
}

void CImportManager::CopyTmpPidsToStore() {
  m_tmpPids->ForEach([this](int pid, LONG index, const XVariant& value) {
    switch (value.Tag()) {
      case XVariant::kText: return CWizardManager::PutParamStringW(pid, value.GetText(), index);
      case XVariant::kByte: return CWizardManager::PutParamBool(pid, value.GetByte() != 0, index);
      case XVariant::kLong: return CWizardManager::PutParamLong(pid, value.GetLong(), index);
      case XVariant::kNumber: return CWizardManager::PutParamDouble(pid, value.GetDouble(), index);
      case XVariant::kBytes: return CWizardManager::PutParamBinary(pid, LONG(value.GetLength()), value.GetBytes(), index);
      default: return;
    }
  });
}

void CImportManager::CopyTmpPids(CImportManager* other) {
  if (other && other != this) m_tmpPids->CopyFrom(*other->m_tmpPids);
}

void CImportManager::RemovePid(int pid, LONG index) {
  if (m_settingsProject) m_tmpPids->Remove(pid, index);
  else CWizardManager::PutParamStringW(pid, nullptr, index);
}
