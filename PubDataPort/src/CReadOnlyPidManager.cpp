#include "CReadOnlyPidManager.h"

#include <cstring>

#include "platform/CodePage.h"

bool CReadOnlyPidManager::Entry(int pid, LONG index, XVariant& value) const {
  return m_project && m_project->GetParameterValue(pid, index, value);
}

CString CReadOnlyPidManager::GetParamStringW(int pid, LONG index) {
  XVariant value;
  return Entry(pid, index, value) && value.Tag() == XVariant::kText ? CString(value.GetText()) : CString();
}

CStringA CReadOnlyPidManager::GetParamStringA(int pid, LONG index) {
  CStringA narrow;
  WideToMultiByte(GetParamStringW(pid, index).str(), GetAnsiCodePage(), narrow);
  return narrow;
}

LONG CReadOnlyPidManager::GetParamBinary(int pid, LONG size, void* buffer, LONG index) const {
  XVariant value;
  if (!Entry(pid, index, value) || value.Tag() != XVariant::kBytes) return 0;
  const LONG length = static_cast<LONG>(value.GetLength());
  if (buffer && size >= length) std::memcpy(buffer, value.GetBytes(), length);
  return length;
}

double CReadOnlyPidManager::GetParamDouble(int pid, LONG index) const {
  XVariant value;
  return Entry(pid, index, value) && value.Tag() == XVariant::kNumber ? value.GetDouble() : 0.0;
}

LONG CReadOnlyPidManager::GetParamLong(int pid, LONG index) const {
  XVariant value;
  return Entry(pid, index, value) && value.Tag() == XVariant::kLong ? value.GetLong() : 0;
}

bool CReadOnlyPidManager::GetParamBool(int pid, LONG index) const {
  XVariant value;
  if (!Entry(pid, index, value)) return false;
  return value.Tag() == XVariant::kByte ? value.GetByte() != 0 : value.GetLong() != 0;
}

bool CReadOnlyPidManager::IsPidExists(int pid, LONG index) const {
  XVariant value;
  return Entry(pid, index, value);
}
