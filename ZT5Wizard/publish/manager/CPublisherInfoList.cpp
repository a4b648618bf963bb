#include "ZT5Wizard/CPublisherInfoList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/ModuleLibrary.h"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> LibraryFiles(const fs::path& folder, std::error_code& error) {
  std::vector<fs::path> files;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (entry->path().extension() == ".so") files.push_back(entry->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The record of an accepted publisher; null for a library that is not one. The loader reads
// the marker and the file's rights before it lets any code of the library run.
std::unique_ptr<CPublisherInfoEx> ReadPublisher(const fs::path& path) {
  void* library = LoadModuleLibraryAt(path.string(), CPublisherInfoList::kMarker);
  if (!library) return nullptr;
  auto info = reinterpret_cast<PublisherInfoFn>(GetModuleSymbol(library, "PublisherInfo"));
  if (!info || !GetModuleSymbol(library, "CreateInterface")) return nullptr;
  auto record = std::make_unique<CPublisherInfoEx>();
  if (info(record.get()) < 0) return nullptr;
  record->module = library;
  record->libraryPath = FromUtf8(path.string());
  return record;
}

}  // namespace

bool CPublisherInfoList::Load(const std::string& folder) {
  RemoveAll();
  std::error_code error;
  const std::vector<fs::path> files = LibraryFiles(folder, error);
  if (error) return false;
  for (const fs::path& file : files) {
    if (auto record = ReadPublisher(file)) m_records.insert(m_records.begin(), std::move(record));
  }
  return true;
}

const CPublisherInfoEx* CPublisherInfoList::FindTarget(int32_t target) const {
  auto found = std::find_if(m_records.begin(), m_records.end(), [target](const auto& record) { return record->targetKind == target; });
  return found == m_records.end() ? nullptr : found->get();
}
