#include "CXTempFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

namespace {

class PrivateFolder {
public:
  PrivateFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/zt-imgkit-XXXXXX";
    if (mkdtemp(pattern.data())) m_path = pattern;
  }
  ~PrivateFolder() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  const std::string& Path() const { return m_path; }

private:
  std::string m_path;
};

const std::string& FolderPath() {
  static PrivateFolder folder;
  return folder.Path();
}

}  // namespace

bool CXTempFolder::CreateFile(const char* prefix, const char* suffix, CString& path) {
  path.Empty();
  if (FolderPath().empty()) return false;
  const std::string tail(suffix);
  std::string name = FolderPath() + "/" + prefix + "XXXXXX" + tail;
  const int fd = mkstemps(name.data(), static_cast<int>(tail.size()));
  if (fd < 0) return false;
  close(fd);
  path = FromUtf8(name);
  return true;
}

void CXTempFolder::RemoveFile(const CString& path) {
  if (path.IsEmpty()) return;
  std::error_code ignored;
  std::filesystem::remove(ToUtf8(path.str()), ignored);
}
