// INI files: the encodings a settings file comes in, the reading rules of the private-profile
// functions, and damaged or missing files giving the defaults without creating anything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/CodePage.h"
#include "platform/IniFile.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

std::string Utf16(std::u16string_view text, bool little = true) {
  std::string bytes = little ? "\xFF\xFE" : "\xFE\xFF";
  for (const char16_t c : text) {
    const char low = char(c & 0xFF), high = char(c >> 8);
    bytes += little ? low : high;
    bytes += little ? high : low;
  }
  return bytes;
}

class IniFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    char folder[] = "/tmp/zt-ini-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_folder = folder;
  }
  void TearDown() override { fs::remove_all(m_folder); }

  CString Write(const std::string& bytes) {
    const fs::path path = m_folder / "AppData.ini";
    std::ofstream(path, std::ios::binary) << bytes;
    return FromUtf8(path.string());
  }
  static CString Read(const CString& file, LPCWSTR section, LPCWSTR key, DWORD size = 1024) {
    std::vector<WCHAR> buffer(size + 1, u'#');
    const DWORD length = GetPrivateProfileStringW(section, key, u"none", buffer.data(), size, file);
    EXPECT_EQ(buffer[length], 0);
    return CString(buffer.data());
  }

  fs::path m_folder;
};

const char16_t* const kSample =
    u"; installation texts\r\n"
    u"[Application Data]\r\n"
    u"  Main Title = Zentara  Chart\t\r\n"
    u"Tour URL=\"https://example.org/tour\"\n"
    u"main title=second\r\n"
    u"Quoted='a\" \n"
    u"no equals sign\r\n"
    u"Timeout=  750ms\r\n"
    u"Negative=-12\r\n"
    u"Huge=99999999999\r\n"
    u"Text=abc\r\n"
    u"[ Request Codes ]\r"
    u"Tour URL=T\u00f6ur\r\n"
    u"[application data]\r\n"
    u"Only Here=1\r\n";

TEST_F(IniFileTest, ReadsEveryEncodingByTheSameRules) {
  std::string ansi;
  CStringA converted;
  ASSERT_TRUE(WideToMultiByte(kSample, CP_ACP, converted));
  ansi = converted.GetString();
  const std::string utf8 = "\xEF\xBB\xBF" + ToUtf8(kSample);
  for (const std::string& bytes : {Utf16(kSample), Utf16(kSample, false), ansi, utf8}) {
    const CString file = Write(bytes);
    struct Case {
      LPCWSTR section, key, expected;
    } const cases[] = {
        {u"Application Data", u"Main Title", u"Zentara  Chart"},
        {u"APPLICATION DATA", u"tour url", u"https://example.org/tour"},
        {u"Application Data", u"Quoted", u"'a\""},
        {u"Application Data", u"no equals sign", u"none"},
        {u"Request Codes", u"Tour URL", u"T\u00f6ur"},
        {u"Application Data", u"Only Here", u"none"},  // a second section of the name is not read
        {u"Missing", u"Main Title", u"none"},
    };
    for (const Case& c : cases) EXPECT_EQ(Read(file, c.section, c.key), c.expected) << ToUtf8(c.key);
    EXPECT_EQ(GetPrivateProfileIntW(u"Application Data", u"Timeout", 5, file), 750u);
    EXPECT_EQ(int(GetPrivateProfileIntW(u"Application Data", u"Negative", 5, file)), -12);
    EXPECT_EQ(int(GetPrivateProfileIntW(u"Application Data", u"Huge", 5, file)), INT_MAX);
    EXPECT_EQ(GetPrivateProfileIntW(u"Application Data", u"Text", 5, file), 0u);
    EXPECT_EQ(GetPrivateProfileIntW(u"Application Data", u"Missing", 5, file), 5u);
  }
}

TEST_F(IniFileTest, CutsTheValueToTheBuffer) {
  const CString file = Write(Utf16(kSample));
  WCHAR buffer[5] = {u'#', u'#', u'#', u'#', u'#'};
  EXPECT_EQ(GetPrivateProfileStringW(u"Application Data", u"Main Title", u"", buffer, 5, file), 4u);
  EXPECT_EQ(CString(buffer), u"Zent");
  EXPECT_EQ(GetPrivateProfileStringW(u"Application Data", u"Main Title", u"", buffer, 1, file), 0u);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(Read(file, nullptr, u"Main Title"), u"");
  EXPECT_EQ(Read(file, u"Application Data", nullptr), u"");
}

TEST_F(IniFileTest, DamagedOrMissingFilesGiveDefaultsAndCreateNothing) {
  const std::string sample = Utf16(kSample);
  struct Case {
    const char* name;
    std::string bytes;
  } const cases[] = {
      {"odd UTF-16", sample.substr(0, sample.size() - 1)},
      {"zero character", "[Application Data]\r\nMain Title=a\0b"s},
      {"too large", "[Application Data]\r\nMain Title=a\r\n" + std::string(CIniFile::kMaxBytes, ' ')},
  };
  for (const Case& c : cases) {
    const CString file = Write(c.bytes);
    EXPECT_EQ(Read(file, u"Application Data", u"Main Title"), u"none") << c.name;
  }
  const CString missing = FromUtf8((m_folder / "sub" / "AppData.ini").string());
  EXPECT_EQ(Read(missing, u"Application Data", u"Main Title"), u"none");
  EXPECT_EQ(GetPrivateProfileIntW(u"Application Data", u"Timeout", 7, missing), 7u);
  EXPECT_EQ(Read(FromUtf8(m_folder.string()), u"Application Data", u"Main Title"), u"none");
  EXPECT_FALSE(fs::exists(m_folder / "sub"));
}

// A write changes one key's line, adds a key to its section or a section to the file, keeps the
// other lines and the file's encoding, and refuses line breaks.
TEST_F(IniFileTest, WritesReplaceOrAddOneKey) {
  const CString file = Write(Utf16(u"; kept\r\n[logon]\r\nserver=a\r\nUser=old\r\n[config]\r\nbase=b\r\n"));
  EXPECT_TRUE(WritePrivateProfileStringW(u"Logon", u"user", u"new", file));
  EXPECT_TRUE(WritePrivateProfileStringW(u"logon", u"password", u"p=w", file));
  EXPECT_TRUE(WritePrivateProfileStringW(u"extra", u"k", u"", file));
  for (const char16_t* bad : {u"a\rb", u"a\nb"}) {
    EXPECT_FALSE(WritePrivateProfileStringW(u"logon", u"user", bad, file));
    EXPECT_FALSE(WritePrivateProfileStringW(u"logon", bad, u"v", file));
  }
  std::ifstream in(ToUtf8(file.str()), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes, Utf16(u"; kept\r\n[logon]\r\nserver=a\r\nuser=new\r\npassword=p=w\r\n[config]\r\nbase=b\r\n[extra]\r\nk=\r\n"));
  EXPECT_EQ(Read(file, u"logon", u"password"), CString(u"p=w"));
  const CString fresh = FromUtf8((m_folder / "new.ini").string());
  EXPECT_TRUE(WritePrivateProfileStringW(u"logon", u"server", u"host", fresh));
  EXPECT_EQ(Read(fresh, u"logon", u"server"), CString(u"host"));
}

}  // namespace
