#pragma once
// A private folder for a test's dictionaries, word lists and documents, and the environment that
// points the bridge at them while the test runs.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

class CSpellTestFolder {
public:
  CSpellTestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zt-spell-XXXXXX").string();
    m_root = mkdtemp(pattern.data());
    Set("XDG_CONFIG_HOME", m_root + "/config");
    Set("XDG_CACHE_HOME", m_root + "/cache");
    Set("DICPATH", m_root + "/dict");
    Set("LC_ALL", std::nullopt);
    Set("LC_MESSAGES", std::nullopt);
    Set("LANG", "en_US.UTF-8");
    std::filesystem::create_directories(m_root + "/dict");
  }
  ~CSpellTestFolder() {
    for (auto& [name, value] : m_saved) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    std::error_code error;
    std::filesystem::remove_all(m_root, error);
  }

  const std::string& Root() const { return m_root; }

  void Set(const std::string& name, const std::optional<std::string>& value) {
    if (!m_saved.count(name)) {
      const char* old = getenv(name.c_str());
      m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) setenv(name.c_str(), value->c_str(), 1);
    else unsetenv(name.c_str());
  }

  // A small dictionary whose suggestions are known.
  void WriteDictionary(const std::string& name) {
    Write("dict/" + name + ".aff", "SET UTF-8\nTRY esianrtolcdugmphbyfvkwzESIANRTOLCDUGMPHBYFVKWZ\n");
    Write("dict/" + name + ".dic", "9\nManager\nannual\nreport\nthe\nstaff\nhello\nworld\nsales\nteam\n");
  }

  void Write(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path path = m_root + "/" + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

private:
  std::string m_root;
  std::map<std::string, std::optional<std::string>> m_saved;
};
