#pragma once
// A test application object over a registry root of its own, with the user's secret key in a
// private configuration folder: the profile of "Software\Velmora\Zentara 7".
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TempRegistry.h"
#include "platform/RegistryHive.h"
#include "platform/ui/WinApp.h"

class AppFixture : public ::testing::Test {
protected:
  AppFixture() {
    m_config = m_registry.Folder() / "config";
    std::filesystem::create_directories(m_config);
    setenv("XDG_CONFIG_HOME", m_config.c_str(), 1);
    m_app.SetRegistryKey(u"Velmora");
  }
  ~AppFixture() override { unsetenv("XDG_CONFIG_HOME"); }

  // The machine's hive, which the program only reads: the key with one number.
  void SetMachineNumber(const char16_t* key, const char16_t* name, DWORD number) {
    CRegHive hive;
    CRegHive::SetValue(hive.CreateKey(key), {name, REG_DWORD, {BYTE(number), BYTE(number >> 8), BYTE(number >> 16),
                                                               BYTE(number >> 24)}});
    std::ofstream(m_registry.Folder() / "machine.reg", std::ios::binary) << hive.Write();
  }

  CTempRegistry m_registry;
  std::filesystem::path m_config;
  CWinApp m_app{u"Zentara 7"};
};
