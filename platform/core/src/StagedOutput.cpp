#include "platform/StagedOutput.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/AtomicFile.h"

namespace {

bool Exists(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0;
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool CStagedOutput::Begin(const std::string& target) {
  Discard();
  const std::string name = NameOf(target);
  if (name.empty()) return false;
  // Beside the target, so that the moves are renames within one file system; hidden, and
  // private to the user until its items are in place.
  const std::string folder = CAtomicFile::FolderOf(target);
  std::string pattern = (folder == "/" ? std::string() : folder) + "/." + name + ".XXXXXX";
  if (!mkdtemp(pattern.data())) return false;
  m_folder = pattern;
  m_target = folder;
  return true;
}

bool CStagedOutput::Commit(const std::vector<std::string>& names) {
  if (m_folder.empty()) return false;
  const std::string previous = m_folder + "/.previous";
  bool ok = mkdir(previous.c_str(), 0700) == 0;
  for (const std::string& name : names) ok = ok && !name.empty() && Exists(Staged(name));
  // Each step is recorded, so that a failure can undo the steps before it.
  std::vector<std::pair<std::string, bool>> done;  // name, whether something was there before
  for (size_t i = 0; ok && i < names.size(); ++i) {
    const std::string place = (m_target == "/" ? std::string() : m_target) + "/" + names[i];
    const std::string kept = previous + "/" + std::to_string(i);
    const bool there = Exists(place);
    if (there && std::rename(place.c_str(), kept.c_str()) != 0) {
      ok = false;
      break;
    }
    if (std::rename(Staged(names[i]).c_str(), place.c_str()) != 0) {
      if (there) std::rename(kept.c_str(), place.c_str());
      ok = false;
      break;
    }
    done.emplace_back(place, there);
  }
  if (!ok) {
    for (size_t i = done.size(); i-- > 0;) {
      const auto& [place, there] = done[i];
      std::rename(place.c_str(), Staged(names[i]).c_str());
      if (there) std::rename((previous + "/" + std::to_string(i)).c_str(), place.c_str());
    }
  }
  CAtomicFile::SyncFolder(m_target);
  Discard();
  return ok;
}

void CStagedOutput::Discard() {
  if (m_folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(m_folder, ignored);
  m_folder.clear();
}
