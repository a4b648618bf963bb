// Application data: which "AppData.ini" counts, settings by kind with their picture paths, web
// links from request codes, and the path and placeholder helpers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "InstallFolder.h"
#include "TempRegistry.h"
#include "ZtCommon/AppData.h"
#include "platform/ModuleLibrary.h"
#include "platform/Registry.h"

namespace {

namespace fs = std::filesystem;

class AppDataTest : public ::testing::Test {
protected:
  // The installation's data folder is a folder of the temporary registry root.
  void SetUp() override {
    m_base = m_registry.Folder() / "install";
    fs::create_directories(m_base);
    SetInstallDataFolder(m_base);
  }

  void WriteIni(const fs::path& folder, const std::string& text) {
    fs::create_directories(folder);
    std::ofstream(folder / "AppData.ini", std::ios::binary) << text;
  }
  std::string Base() const { return m_base.string() + "/"; }
  fs::path LanguageFolder() const { return m_base / "AppData" / "en"; }

  CTempRegistry m_registry;
  fs::path m_base;
};

const char* const kBaseIni =
    "[Application Data]\r\nMain Title=Base Title\r\nSplash Screen=splash.png\r\n"
    "LinkManagerURL=https://links.example.org/go\r\n"
    "[Request Codes]\r\nTour URL=TOUR\r\n";

TEST_F(AppDataTest, WithoutAnySettingsFileEverythingIsEmpty) {
  EXPECT_EQ(ToUtf8(CAppData::GetSettingsFilePath().str()), Base() + "AppData.ini");
  for (int kind = 0; kind <= 40; ++kind) {
    EXPECT_TRUE(CAppData::GetSetting(kind).IsEmpty()) << kind;
    EXPECT_TRUE(CAppData::GetWebLink(kind, u"PRO").IsEmpty()) << kind;
  }
}

TEST_F(AppDataTest, TheLanguageFolderCountsOnlyWithItsOwnFile) {
  WriteIni(m_base, kBaseIni);
  fs::create_directories(LanguageFolder());
  EXPECT_EQ(CAppData::GetSetting(CAppData::MainTitle), u"Base Title");
  EXPECT_EQ(ToUtf8(CAppData::GetSetting(CAppData::SplashScreen).str()), LanguageFolder().string() + "/splash.png");

  WriteIni(LanguageFolder(), "[Application Data]\r\nMain Title=English Title\r\nAbout Image=about.png\r\n");
  EXPECT_EQ(ToUtf8(CAppData::GetSettingsFilePath().str()), LanguageFolder().string() + "/AppData.ini");
  EXPECT_EQ(CAppData::GetSetting(CAppData::MainTitle), u"English Title");
  EXPECT_EQ(ToUtf8(CAppData::GetSetting(CAppData::AboutImage).str()), LanguageFolder().string() + "/about.png");
  EXPECT_TRUE(CAppData::GetSetting(CAppData::SplashScreen).IsEmpty());
}

TEST_F(AppDataTest, PicturesResolveAgainstTheBaseFolderWithoutALanguageFolder) {
  WriteIni(m_base, kBaseIni);
  EXPECT_EQ(ToUtf8(CAppData::GetSetting(CAppData::SplashScreen).str()), Base() + "splash.png");
}

TEST_F(AppDataTest, WebLinksNeedTheRequestCodeAndTheLinkService) {
  struct Case {
    const char* ini;
    int kind;
    const char* expected;
  } const cases[] = {
      {kBaseIni, CAppData::TourLink, "https://links.example.org/go?link=TOUR%2Cen%2CPRO"},
      {kBaseIni, CAppData::SupportLink, ""},  // no request code
      {kBaseIni, 8, ""},                      // no such link kind
      {"[Request Codes]\r\nTour URL=TOUR\r\n", CAppData::TourLink, ""},
      {"[Application Data]\r\nLinkManagerURL=https://links.example.org/go\r\n", CAppData::TourLink, ""},
  };
  for (const Case& c : cases) {
    WriteIni(m_base, c.ini);
    EXPECT_EQ(ToUtf8(CAppData::GetWebLink(c.kind, u"PRO").str()), c.expected) << c.ini << c.kind;
  }
}

TEST(AppDataLanguage, ComesFromTheLocalisationLibraryOrIsEnglish) {
  struct Case {
    const char* library;
    const char* language;
    const char16_t* expected;
  } const cases[] = {
      {ZT_FAKE_LANGCODE, "de", u"de"},
      {ZT_FAKE_LANGCODE, nullptr, u"en"},  // the call fails
      {ZT_FAKE_LANGCODE, "abcdefghijklmnopqrst", u"abcdefghijklmnop"},
      {"/nonexistent/libLangRes.so", "de", u"en"},
      {"libPlatformCore.so", "de", u"en"},  // no such export
  };
  for (const Case& c : cases) {
    if (c.language) setenv("ZT_TEST_LANGUAGE", c.language, 1);
    else unsetenv("ZT_TEST_LANGUAGE");
    EXPECT_EQ(CAppData::GetLanguageCodeFrom(c.library), c.expected) << c.library;
  }
  unsetenv("ZT_TEST_LANGUAGE");
}

TEST(AppDataFolders, WithoutTheInstallationValueTheProgramFolderIsTheBaseAndNothingIsCreated) {
  CTempRegistry registry;
  EXPECT_EQ(ToUtf8(CAppData::GetBaseFolder().str()), GetModuleFolder() + "/");
  EXPECT_TRUE(fs::is_empty(registry.Folder()));
}

TEST(AppDataHelpers, JoinPath) {
  struct Case {
    const char16_t *folder, *name, *expected;
  } const cases[] = {
      {u"/data/", u"a.png", u"/data/a.png"}, {u"/data", u"/a.png", u"/data/a.png"},
      {u" /data ", u"a.png", u"/data/a.png"}, {u"   ", u"a.png", u"a.png"},
      {u"", u"a.png", u"a.png"},           {u"/data", u"a.png", u"/data/a.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.expected) << ToUtf8(c.folder);
}

TEST(AppDataHelpers, FormatPlaceholders) {
  struct Case {
    const char16_t *pattern, *expected;
  } const cases[] = {
      {u"%1?link=%2%5%3", u"A?link=B%2CC"}, {u"100%%", u"100%"}, {u"%6 and %9.", u" and ."},
      {u"%x%", u"%x%"},                     {u"%0%1", u"%0A"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatPlaceholders(c.pattern, {u"A", u"B", u"C", u"D", u"%2C"}), c.expected) << ToUtf8(c.pattern);
}

TEST(AppDataHelpers, FileAndFolderExist) {
  const std::string self = GetModuleFolder() + "/ZtCommonTests";
  EXPECT_TRUE(FileExists(FromUtf8(self)));
  EXPECT_FALSE(FolderExists(FromUtf8(self)));
  EXPECT_TRUE(FolderExists(FromUtf8(GetModuleFolder())));
  EXPECT_FALSE(FileExists(FromUtf8(GetModuleFolder())));
  EXPECT_FALSE(FileExists(u"/nonexistent/file"));
  EXPECT_FALSE(FolderExists(u""));
}

}  // namespace
