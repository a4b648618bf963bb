#pragma once
// Records a folder as the installation's data folder in the (test) registry.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/CString.h"
#include "platform/Registry.h"

inline void SetInstallDataFolder(const std::filesystem::path& folder) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Velmora\\Zentara 7", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const CString text = FromUtf8(folder.string());
  RegSetValueExW(key, u"DataDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.GetString()),
                 DWORD((text.GetLength() + 1) * sizeof(WCHAR)));
  RegCloseKey(key);
}
