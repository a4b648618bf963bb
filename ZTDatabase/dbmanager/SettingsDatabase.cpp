#include "ZTDatabase/SettingsDatabase.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::string DataHome() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return data;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.local/share";
}

bool Exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// Makes the folder and the folders above it; true when it exists afterwards.
bool MakeFolder(const std::string& folder) {
  for (size_t at = folder.find('/', 1); at != std::string::npos; at = folder.find('/', at + 1))
    mkdir(folder.substr(0, at).c_str(), 0700);
  mkdir(folder.c_str(), 0700);
  struct stat info {};
  return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The older versions' database files, newest version first.
void LogOlderDatabase() {
  for (const char* folder : {"Zentara7", "Zentara6", "Zentara5", "Zentara"}) {
    const std::string old = DataHome() + "/" + folder + "/Zentara.mdb";
    if (!Exists(old)) continue;
    std::fprintf(stderr, "Settings database: %s of an older version cannot be read; it is left in place and a new database is made.\n",
                 old.c_str());
    return;
  }
}

}  // namespace

CString SettingsDatabasePath() { return FromUtf8(DataHome() + "/Zentara7/Zentara.sqlite"); }

XZTDbMgr* OpenSettingsDatabase(const CString& serverConnection) {
  std::unique_ptr<XZTDbMgr> manager(CreateZTDbMgr());
  if (!serverConnection.IsEmpty()) {
    manager->SetSQLSERVERProvider();
    manager->SetDataSource(serverConnection);
  } else {
    const std::string path = ToUtf8(SettingsDatabasePath().str());
    if (!Exists(path)) {
      if (!MakeFolder(path.substr(0, path.rfind('/')))) {
        XZTDbMgr::ShowMessage(u"DatabaseError: src=ZTDatabase, descr=the folder of " + FromUtf8(path) + u" cannot be made");
        return nullptr;
      }
      LogOlderDatabase();
    }
    manager->SetMDBProvider();
    manager->SetDataSource(FromUtf8(path));
  }
  if (!manager->Open()) return nullptr;
  return manager.release();
}
