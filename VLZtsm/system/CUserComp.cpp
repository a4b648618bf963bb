#include "system/CUserComp.h"

#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/CodePage.h"

namespace {

// The machine's UTF-8 name in the ANSI code page, cut to the buffer.
void StoreName(const std::string& name, char* out, size_t size) {
  CStringA ansi;
  WideToMultiByte(FromUtf8(name).str(), CP_ACP, ansi);
  std::strncpy(out, ansi.GetString(), size - 1);
  out[size - 1] = 0;
}

std::string HostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0) return {};
  return name;
}

std::string UserName() {
  const passwd* entry = getpwuid(geteuid());
  return entry && entry->pw_name ? entry->pw_name : "";
}

bool SameNoCase(const char* name, const char* mine) {
  if (!name) return false;
  CString a, b;
  MultiByteToWide(name, CP_ACP, a);
  MultiByteToWide(mine, CP_ACP, b);
  return a.CompareNoCase(b) == 0;
}

}  // namespace

CUserComp::CUserComp() {
  StoreName(HostName(), m_computerName, sizeof m_computerName);
  StoreName(UserName(), m_userName, sizeof m_userName);
}

bool CUserComp::isMe(const char* name) const { return SameNoCase(name, m_userName); }

bool CUserComp::isMyComp(const char* name) const { return SameNoCase(name, m_computerName); }
