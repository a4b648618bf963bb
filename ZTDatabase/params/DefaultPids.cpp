// The built-in defaults: what a parameter reads when neither the run nor its template set it.
#include <initializer_list>

#include "ZTDatabase/PidHolder.h"

namespace {

struct Defaults {
  const WCHAR* text;
  std::initializer_list<int> pids;
};

const Defaults kDefaults[] = {
    {u"UNICODE", {1002}},
    {u"0", {1005, 1008, 1013, 1014, 1046, 1068, 1114, 1115, 1118, 1120, 1122, 1127, 1128, 1129, 1130, 1131, 1133, 1137,
            1138, 1151, 1154, 1155, 1156, 1157, 1163, 1189, 1232, 1236}},
    {u"1", {1021, 1047, 1048, 1049, 1050, 1051, 1055, 1056, 1057, 1058, 1101, 1112, 1113, 1116, 1132, 1162, 1167, 1171, 1175}},
    {u"-1", {1016, 1017, 1073, 1102, 1103, 1134, 1145, 1257}},
    {u"500", {1139, 1140, 1141, 1142, 1143, 1144}},
    {u"256", {1123}},
    {u"\t", {1006}},
    {u"\t;, ", {1007}},
    {u"\"\"", {1009}},
    {u"\\", {1010, 1012}},
    {u"\"\"''[](){}<>", {1011}},
    {u"", {1159, 1161}},
};

}  // namespace

CDefaultPidMgr* CDbPidMgr::m_defaults = nullptr;

CDefaultPidMgr::CDefaultPidMgr() {
  for (const Defaults& entry : kDefaults)
    for (int pid : entry.pids) m_working[MakeKey(pid, -1)] = entry.text;
  m_working[MakeKey(1136, 0)] = u"1";
  m_working[MakeKey(1136, 1)] = u"1";
  m_working[MakeKey(1124, 0)] = u"8.5";
  m_working[MakeKey(1124, 1)] = u"11.0";
  m_defaults = this;
}

CDefaultPidMgr::~CDefaultPidMgr() {
  if (m_defaults == this) m_defaults = nullptr;
}

EPidSource CDefaultPidMgr::GetMappedParam(int64_t key, CString& value) const {
  auto found = m_working.find(key);
  if (found == m_working.end()) {
    value.Empty();
    return PidSourceDefault;
  }
  value = found->second;
  return PidSourceWorking;
}

namespace {

CDefaultPidMgr g_defaults;

}  // namespace
