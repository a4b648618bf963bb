// Application data: the language folder with its fallback, the entries by kind and section, and
// the joining of paths.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempRegistry.h"
#include "core/AppData.h"

namespace {

using namespace ViewCtrlAppData;
namespace fs = std::filesystem;

CString PathText(const fs::path& path) { return FromUtf8(path.string()); }

// An INI file in UTF-16 with its byte-order mark.
void WriteUtf16(const fs::path& path, const std::u16string& text) {
  std::ofstream out(path, std::ios::binary);
  out << "\xFF\xFE";
  for (char16_t c : text) out.put(char(c & 0xFF)).put(char(c >> 8));
}

TEST(AppData, TheLanguageFolderAndItsEntries) {
  CTempRegistry registry;
  const fs::path install = registry.Folder() / "install";
  fs::create_directories(install);
  std::ofstream(registry.Folder() / "machine.reg") << "Zentara7 Registry 1\n[\"Software\\\\Velmora\\\\Zentara 7\"]\n"
                                                   << "\"DataDir\"=\"" << install.string() << "\"\n; end\n";
  EXPECT_EQ(GetCurrentLanguage(), u"en");
  std::ofstream(install / "AppData.ini") << "[Application Data]\r\nMain Title=Base Charts\r\n";
  EXPECT_EQ(GetAppDataFolder(), PathText(install) + u"/");
  EXPECT_EQ(GetAppDataString(1), u"Base Charts");

  const fs::path english = install / "AppData" / "en";
  fs::create_directories(english);
  EXPECT_EQ(GetAppDataFolder(), PathText(english) + u"/");
  EXPECT_EQ(GetAppDataIniPath(), PathText(install / "AppData.ini"));
  WriteUtf16(english / "AppData.ini",
             u"[Application Data]\r\nMain Title=Org Charts\r\nSplash Screen=splash.png\r\n"
             u"[Default]\r\nSupportEmail=help@example.org\r\nSalesEmail=sales@example.org\r\n"
             u"[Partner]\r\nSalesEmail=partner@example.org\r\n");
  EXPECT_EQ(GetAppDataIniPath(), PathText(english / "AppData.ini"));
  EXPECT_EQ(GetAppDataString(1), u"Org Charts");
  EXPECT_EQ(GetAppDataString(2), PathText(english / "splash.png"));
  EXPECT_EQ(GetAppDataString(3), u"");
  EXPECT_EQ(GetAppDataEntry(u"Partner", 517), u"partner@example.org");
  EXPECT_EQ(GetAppDataEntry(u"Partner", 514), u"help@example.org");
  EXPECT_EQ(GetAppDataEntry(u"", 517), u"sales@example.org");
  EXPECT_EQ(GetAppDataEntry(u"Partner", 515), u"");
}

TEST(AppData, PathsJoinWithOneSeparator) {
  for (auto [folder, name, joined] : {std::tuple{u"/data/", u"a.png", u"/data/a.png"}, {u"/data", u"/a.png", u"/data/a.png"},
                                      {u"/data", u"a.png", u"/data/a.png"}, {u"   ", u"a.png", u"a.png"},
                                      {u" C:\\data\\ ", u"a.png", u"C:\\data\\a.png"}})
    EXPECT_EQ(JoinPath(folder, name), joined) << ToUtf8(folder);
}

TEST(AppData, ReadingTheRegistryCreatesNothing) {
  CTempRegistry registry;
  CString text;
  EXPECT_FALSE(RegGetStringValue(HKEY_MACHINE_OR_USER, u"Software\\Velmora\\Missing", u"Value", text));
  EXPECT_EQ(RegOpenKeyFallback(HKEY_CURRENT_USER, u"Software\\Velmora\\Missing", true), nullptr);
  EXPECT_TRUE(fs::is_empty(registry.Folder()));
  HKEY created = RegOpenKeyFallback(HKEY_CURRENT_USER, u"Software\\Velmora\\Made", false);
  ASSERT_NE(created, nullptr);
  RegCloseKey(created);
}

}  // namespace
