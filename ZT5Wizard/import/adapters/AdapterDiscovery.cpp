// Discovery of the adapters in the program's folder. The files are taken in name order and each
// record goes to the head of the list, so a look-up finds the library later in name order first.
#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdapterLibrary.h"
#include "ZT5Wizard/CImportManager.h"
#include "platform/ModuleLibrary.h"

CAdapterInfoList CImportManager::m_adapterInfoList;
bool CImportManager::m_bAdaptersInfoLoaded = false;

namespace {

std::vector<std::string> LibraryNames(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(dir)) {
      const std::string name = entry->d_name;
      if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0) names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A record described by the function, or null when it declines or throws.
std::unique_ptr<CAdapterInfoEx> Describe(FAdapterInfo describe) {
  auto record = std::make_unique<CAdapterInfoEx>();
  try {
    if (describe(record.get()) >= 0) return record;
  } catch (...) {
  }
  return nullptr;
}

// The records one library gives, put at the head of the list; false when it gives none.
bool AddRecords(void* library, const std::string& path, CAdapterInfoList& list) {
  if (!GetModuleSymbol(library, "Init")) return false;
  bool added = false;
  for (const char* name : {"AdapterInfo", "AdapterInfoOleDB"}) {
    auto describe = reinterpret_cast<FAdapterInfo>(GetModuleSymbol(library, name));
    if (!describe) continue;
    if (auto record = Describe(describe)) {
      record->m_hModule = library;
      record->m_strPath = FromUtf8(path);
      list.insert(list.begin(), std::move(record));
      added = true;
    }
  }
  return added;
}

}  // namespace

void CImportManager::LoadAdaptersInfo(bool reload) {
  if (m_bAdaptersInfoLoaded && !reload) return;
  m_adapterInfoList.clear();
  const std::string folder = GetModuleFolder();
  for (const std::string& name : LibraryNames(folder)) {
    void* library = OpenAdapterLibrary(name);
    if (library && !AddRecords(library, folder + "/" + name, m_adapterInfoList)) FreeModuleLibrary(library);
  }
  m_bAdaptersInfoLoaded = !m_adapterInfoList.empty();
}

CAdapterInfoEx* CImportManager::FindAdapterInfo(const WCHAR* name) {
  for (const auto& record : m_adapterInfoList)
    if (record->m_strName.CompareNoCase(name) == 0) return record.get();
  return nullptr;
}

CAdapterInfoEx* CImportManager::FindAdapterInfo(EAdapterSource source) {
  for (const auto& record : m_adapterInfoList)
    if (record->m_nSource == source) return record.get();
  return nullptr;
}
