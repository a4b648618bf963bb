#include "import/manager/CPidManager.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "ZT5Wizard/CWizardManager.h"
#include "platform/CodePage.h"
#include "platform/Secret.h"
#include "vlx/XProject.h"
#include "vlx/XVariant.h"

namespace {

enum EKind { kLongKind = 0, kTextKind = 1, kBinaryKind = 2, kBoolKind = 3 };

struct CopyItem {
  int pid;
  EKind kind;
};

// The settings that travel with a project, in the order they are copied; 1191 stands twice, so
// its bool form is the one that stays.
constexpr CopyItem kCopyList[] = {
    {1188, kBoolKind},   {1046, kLongKind},   {1047, kLongKind},   {1232, kLongKind},   {1048, kLongKind},
    {1049, kLongKind},   {1050, kLongKind},   {1051, kLongKind},   {1055, kLongKind},   {1056, kLongKind},
    {1057, kLongKind},   {1058, kLongKind},   {1059, kLongKind},   {1067, kBinaryKind}, {1068, kLongKind},
    {1073, kLongKind},   {1083, kBinaryKind}, {1084, kBinaryKind}, {1085, kBinaryKind}, {1086, kBinaryKind},
    {1087, kBinaryKind}, {1088, kBinaryKind}, {1092, kTextKind},   {1241, kTextKind},   {1098, kTextKind},
    {1099, kLongKind},   {1101, kBoolKind},   {1102, kLongKind},   {1103, kLongKind},   {1110, kLongKind},
    {1111, kLongKind},   {1191, kLongKind},   {1112, kLongKind},   {1113, kLongKind},   {1114, kLongKind},
    {1115, kLongKind},   {1116, kLongKind},   {1118, kLongKind},   {1119, kLongKind},   {1120, kLongKind},
    {1122, kLongKind},   {1123, kLongKind},   {1124, kBinaryKind}, {1139, kLongKind},   {1140, kLongKind},
    {1141, kLongKind},   {1142, kLongKind},   {1143, kLongKind},   {1144, kLongKind},   {1145, kLongKind},
    {1151, kLongKind},   {1158, kTextKind},   {1209, kBoolKind},   {1165, kBinaryKind}, {1166, kBinaryKind},
    {1168, kTextKind},   {1169, kTextKind},   {1170, kBinaryKind}, {1171, kBoolKind},   {1172, kBoolKind},
    {1061, kBinaryKind}, {1174, kBinaryKind}, {1181, kTextKind},   {1182, kTextKind},   {1183, kTextKind},
    {1184, kTextKind},   {1185, kBinaryKind}, {1186, kBinaryKind}, {1187, kLongKind},   {1189, kBoolKind},
    {1190, kBinaryKind}, {1191, kBoolKind},   {1193, kBinaryKind}, {1195, kTextKind},   {1203, kTextKind},
    {1197, kTextKind},   {1201, kLongKind},   {1212, kLongKind},   {1132, kBoolKind},   {1127, kBoolKind},
    {1128, kBoolKind},   {1129, kBoolKind},   {1130, kBoolKind},   {1131, kBoolKind},   {1133, kBoolKind},
    {1219, kLongKind},   {1233, kBoolKind},   {1234, kBinaryKind}, {1235, kBoolKind},   {1236, kBoolKind},
    {1251, kBoolKind},   {1238, kLongKind},   {1239, kBinaryKind}, {1240, kLongKind},   {1244, kBoolKind},
    {1245, kBoolKind},   {1243, kBoolKind},   {1246, kTextKind},   {1247, kTextKind},   {1248, kTextKind},
    {1249, kTextKind},   {1250, kLongKind},   {1253, kBoolKind},   {1254, kBoolKind},   {1255, kTextKind},
    {1256, kTextKind},   {1257, kLongKind},   {1258, kLongKind},
};

// The FTP address with its password, the SMTP password and the protection password.
constexpr int kSealedPids[] = {1098, 1180, 1256};

bool IsSealedPid(int pid) { return std::find(std::begin(kSealedPids), std::end(kSealedPids), pid) != std::end(kSealedPids); }

}  // namespace

XProject* CPidManager::GetXProject() const { return m_manager ? m_manager->GetXProject() : nullptr; }

CStringA CPidManager::GetParamStringA(int pid, LONG index) { return m_manager ? m_manager->GetParamStringA(pid, index) : CStringA(); }

CString CPidManager::GetParamStringW(int pid, LONG index) { return m_manager ? m_manager->GetParamStringW(pid, index) : CString(); }

LONG CPidManager::GetParamBinary(int pid, LONG size, void* buffer, LONG index) const {
  return m_manager ? m_manager->GetParamBinary(pid, size, buffer, index) : 0;
}

double CPidManager::GetParamDouble(int pid, LONG index) const { return m_manager ? m_manager->GetParamDouble(pid, index) : 0.0; }

CStringA CPidManager::GetParamValueA(int pid, LONG index) { return m_manager ? m_manager->GetParamValueA(pid, index) : CStringA(); }

CString CPidManager::GetParamValueW(int pid, LONG index) { return m_manager ? m_manager->GetParamValueW(pid, index) : CString(); }

LONG CPidManager::GetParamLong(int pid, LONG index) const { return m_manager ? m_manager->GetParamLong(pid, index) : 0; }

bool CPidManager::GetParamBool(int pid, LONG index) const { return m_manager && m_manager->GetParamBool(pid, index); }

void CPidManager::PutParamStringA(int pid, const char* value, LONG index) {
  if (!m_manager) return;
  m_manager->PutParamStringA(pid, value, index);
  PutNarrowEntry(pid, index, value);
}

void CPidManager::PutParamValueA(int pid, const char* value, LONG index) {
  if (!m_manager) return;
  m_manager->PutParamValueA(pid, value, index);
  PutNarrowEntry(pid, index, value);
}

void CPidManager::PutParamStringW(int pid, const WCHAR* value, LONG index) {
  if (!m_manager) return;
  m_manager->PutParamStringW(pid, value, index);
  PutTextEntry(pid, index, CString(value ? value : u""));
}

void CPidManager::PutParamValueW(int pid, const WCHAR* value, LONG index) {
  if (!m_manager) return;
  m_manager->PutParamValueW(pid, value, index);
  PutTextEntry(pid, index, CString(value ? value : u""));
}

void CPidManager::PutParamBinary(int pid, LONG size, const void* data, LONG index) {
  if (!m_manager) return;
  m_manager->PutParamBinary(pid, size, data, index);
  XVariant value;
  value.SetBytes(data ? static_cast<DWORD>(std::max<LONG>(size, 0)) : 0, data);
  PutEntry(pid, index, value);
}

void CPidManager::PutParamDouble(int pid, double number, LONG index) {
  if (!m_manager) return;
  m_manager->PutParamDouble(pid, number, index);
  XVariant value;
  value.SetDouble(number);
  PutEntry(pid, index, value);
}

void CPidManager::PutParamLong(int pid, LONG number, LONG index) {
  if (!m_manager) return;
  m_manager->PutParamLong(pid, number, index);
  XVariant value;
  value.SetTag5(number);
  PutEntry(pid, index, value);
}

void CPidManager::PutParamBool(int pid, bool flag, LONG index) {
  if (!m_manager) return;
  m_manager->PutParamBool(pid, flag, index);
  XVariant value;
  value.SetTag4(flag ? 1 : 0);
  PutEntry(pid, index, value);
}

bool CPidManager::IsPidExists(int pid, LONG index) const {
  XProject* project = GetXProject();
  if (!m_manager || !project || !m_manager->IsPidExists(pid, index)) return false;
  XVariant value;
  return project->GetParameterValue(pid, index, value);
}

void CPidManager::CopyData() {
  if (!m_manager) return;
  for (const CopyItem& item : kCopyList) {
    if (item.kind == kBinaryKind) {
      const LONG length = m_manager->GetParamBinary(item.pid, 0, nullptr, -1);
      if (length <= 0) {
        RemoveEntry(item.pid, -1);
        continue;
      }
      std::vector<BYTE> bytes(static_cast<size_t>(length));
      const LONG copied = m_manager->GetParamBinary(item.pid, length, bytes.data(), -1);
      XVariant value;
      value.SetBytes(static_cast<DWORD>(std::clamp<LONG>(copied, 0, length)), bytes.data());
      PutEntry(item.pid, -1, value);
      continue;
    }
    const CString text = m_manager->GetParamStringW(item.pid, -1);
    if (text.IsEmpty()) {
      RemoveEntry(item.pid, -1);
      continue;
    }
    XVariant value;
    if (item.kind == kTextKind) {
      PutTextEntry(item.pid, -1, text);
      continue;
    }
    if (item.kind == kLongKind)
      value.SetTag5(m_manager->GetParamLong(item.pid, -1));
    else
      value.SetTag4(m_manager->GetParamBool(item.pid, -1) ? 1 : 0);
    PutEntry(item.pid, -1, value);
  }
}

void CPidManager::PutEntry(int pid, LONG index, const XVariant& value) const {
  if (XProject* project = GetXProject()) project->SetParameterValue(pid, index, value);
}

// A password that cannot be sealed is not written at all: the project never holds it in clear.
void CPidManager::PutTextEntry(int pid, LONG index, const CString& text) const {
  XVariant value;
  if (!IsSealedPid(pid) || text.IsEmpty()) {
    value.SetString(text.GetString());
    PutEntry(pid, index, value);
    return;
  }
  std::string sealed;
  if (!secret::Seal(ToUtf8(text.str()), sealed)) {
    RemoveEntry(pid, index);
    return;
  }
  value.SetString(FromUtf8(sealed).GetString());
  PutEntry(pid, index, value);
}

void CPidManager::PutNarrowEntry(int pid, LONG index, const char* value) const {
  CString wide;
  MultiByteToWide(value ? value : "", CP_ACP, wide);
  PutTextEntry(pid, index, wide);
}

void CPidManager::RemoveEntry(int pid, LONG index) const {
  if (XProject* project = GetXProject()) project->RemoveParameter(pid, index);
}
