// The Office add-in keys: what counts as registered, the machine's default at a user's first start
// only, and the AutoConvertTo entry of MS OrgChart objects.
#include <gtest/gtest.h>

#include <vector>

#include "AppFixture.h"
#include "app/OfficeAddins.h"
#include "app/ZTOptions.h"
#include "platform/Registry.h"

namespace {

using namespace OfficeAddins;

class OfficeAddinsTest : public AppFixture {
protected:
  static bool KeyExists(const CString& path) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
  static void SetValue(const CString& path, LPCWSTR name, DWORD type, const std::vector<BYTE>& bytes) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, name, 0, type, bytes.data(), DWORD(bytes.size()));
    RegCloseKey(key);
  }
  static std::vector<BYTE> Text(std::u16string_view text) {
    std::vector<BYTE> bytes;
    for (const char16_t unit : text) bytes.insert(bytes.end(), {BYTE(unit), BYTE(unit >> 8)});
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
  }
};

TEST_F(OfficeAddinsTest, VisioLiesOutsideTheOfficeKeyAndAnAddinIsRegisteredOnlyAsWritten) {
  EXPECT_EQ(AddinKey(0), CString(u"SOFTWARE\\Microsoft\\Office\\Word\\Addins\\ZentaraOfficeAddin.ZentaraAddin"));
  EXPECT_EQ(AddinKey(3), CString(u"SOFTWARE\\Microsoft\\Visio\\Addins\\ZentaraOfficeAddin.ZentaraAddin"));
  struct Case {
    const char* what;
    LPCWSTR name;
    DWORD type;
    std::vector<BYTE> bytes;
  } const cases[] = {
      {"load behaviour 2", u"LoadBehavior", REG_DWORD, {2, 0, 0, 0}},
      {"name in other case", u"FriendlyName", REG_SZ, Text(u"Zentara excel Addin")},
      {"name unterminated", u"FriendlyName", REG_SZ, {'Z', 0}},
      {"number as text", u"CommandLineSafe", REG_SZ, Text(u"0")},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(RegisterAddin(1, true));
    EXPECT_TRUE(IsAddinRegistered(1)) << c.what;
    SetValue(AddinKey(1), c.name, c.type, c.bytes);
    EXPECT_FALSE(IsAddinRegistered(1)) << c.what;
    // The options show the switch off, and applying it so removes the key.
    CZTOptions options;
    options.RefreshAddinSwitches();
    EXPECT_FALSE(options.m_bAddin[1]) << c.what;
    options.m_bAddin = {false, false, false, false};
    options.ApplyOfficeIntegration();
    EXPECT_FALSE(KeyExists(AddinKey(1))) << c.what;
  }
  EXPECT_FALSE(RegisterAddin(2, false));
}

TEST_F(OfficeAddinsTest, TheMachineDefaultIsAppliedAtAUsersFirstStartOnly) {
  struct Case {
    const char* what;
    int machineDefault;  // -1: absent
    bool hasRunBefore;
    const char16_t* user;
    bool before, after;  // every add-in registered
  } const cases[] = {
      {"absent", -1, false, u"ann", true, false},
      {"on", 1, false, u"ann", false, true},
      {"off", 0, false, u"ann", true, false},
      {"user has run before", 1, true, u"ann", false, false},
      {"user name unreadable", 1, false, u"", false, false},
  };
  for (const Case& c : cases) {
    for (int app = 0; app < kAppCount; ++app) RegisterAddin(app, c.before);
    m_app.WriteProfileString(kUserProfiles, nullptr, nullptr);
    if (c.hasRunBefore) m_app.WriteProfileString(kUserProfiles, u"ann", u"set up");
    SetMachineNumber(kMachineKey, c.machineDefault == -1 ? u"Other" : kMachineDefault, DWORD(c.machineDefault));
    ApplyFirstRunDefault(&m_app, c.user);
    for (int app = 0; app < kAppCount; ++app) EXPECT_EQ(IsAddinRegistered(app), c.after) << c.what << " " << app;
  }
}

TEST_F(OfficeAddinsTest, TheLoadOfAFirstStartShowsTheSwitchesOfTheMachineDefault) {
  SetMachineNumber(kMachineKey, kMachineDefault, 1);
  CZTOptions options;
  options.m_bAddin = {false, false, false, false};
  options.Load();
  EXPECT_EQ(options.m_bAddin, (std::array<bool, 4>{true, true, true, true}));
  EXPECT_TRUE(KeyExists(AddinKey(3)));
}

TEST_F(OfficeAddinsTest, TheOrgChartSwitchWritesOrRemovesTheAutoConvertToKey) {
  const CString below = CString(kOrgChartConvertKey) + u"\\Below";
  SetValue(below, u"x", REG_DWORD, {1, 0, 0, 0});
  Apply({false, false, false, false}, false);
  EXPECT_FALSE(KeyExists(kOrgChartConvertKey));
  EXPECT_FALSE(KeyExists(below));
  Apply({true, false, false, true}, true);
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kOrgChartConvertKey, 0, KEY_READ, &key), ERROR_SUCCESS);
  std::vector<BYTE> value(200);
  DWORD size = DWORD(value.size()), type = 0;
  ASSERT_EQ(RegQueryValueExW(key, u"", nullptr, &type, value.data(), &size), ERROR_SUCCESS);
  RegCloseKey(key);
  value.resize(size);
  EXPECT_EQ(type, REG_SZ);
  EXPECT_EQ(value, Text(kChartClassId));
  EXPECT_EQ(ReadSwitches(), (std::array<bool, 4>{true, false, false, true}));
}

}  // namespace
