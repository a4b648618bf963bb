#include "project/CSystemUserInfo.h"

#include <pwd.h>
#include <unistd.h>

#include <string>
#include <vector>


void CSystemUserInfo::CurrentUser(CString& name, CString& mail) const {
  name.Empty();
  mail.Empty();
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return;
  std::string text = found->pw_gecos ? found->pw_gecos : "";
  text = text.substr(0, text.find(','));
  if (text.empty() && found->pw_name) text = found->pw_name;
  name = FromUtf8(text);
}

bool CSystemUserInfo::UserChanged(const WCHAR* previous, const WCHAR* name, const WCHAR*) {
  return !previous || CString(previous) != CString(name ? name : u"");
}
