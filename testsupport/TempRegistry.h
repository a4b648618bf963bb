#pragma once
// A registry root of its own in a fresh temporary folder for one test, removed afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

class CTempRegistry {
public:
  CTempRegistry() {
    char folder[] = "/tmp/zt-registry-XXXXXX";
    EXPECT_NE(mkdtemp(folder), nullptr);
    m_folder = folder;
    setenv("ZT_REGISTRY_ROOT", folder, 1);
  }
  ~CTempRegistry() {
    unsetenv("ZT_REGISTRY_ROOT");
    std::filesystem::remove_all(m_folder);
  }
  CTempRegistry(const CTempRegistry&) = delete;
  CTempRegistry& operator=(const CTempRegistry&) = delete;
  const std::filesystem::path& Folder() const { return m_folder; }

private:
  std::filesystem::path m_folder;
};
