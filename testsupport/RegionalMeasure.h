#pragma once
// The regional measurement in the current user's registry: u"1" U.S. (inches), u"0" metric.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/Registry.h"

inline void SetRegionalMeasure(const char16_t* value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Control Panel\\International", 0, nullptr, 0, KEY_WRITE, nullptr,
                            &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, u"iMeasure", 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                 DWORD((std::u16string_view(value).size() + 1) * sizeof(char16_t)));
  RegCloseKey(key);
}
