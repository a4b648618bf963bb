// The file-backed registry: values keep their bytes across processes, a failed write keeps the old
// file, damaged files give defaults and reading creates nothing.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TempRegistry.h"
#include "platform/Registry.h"

namespace {

namespace fs = std::filesystem;
constexpr const WCHAR* kSettings = u"Software\\Velmora\\Zentara 7\\Settings";

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class RegistryTest : public ::testing::Test {
protected:
  // The root is a folder below the temporary one, so that a test can see it is never made.
  void SetUp() override {
    m_root = m_temp.Folder() / "root";
    setenv("ZT_REGISTRY_ROOT", m_root.c_str(), 1);
  }
  fs::path Hive() const { return m_root / "user.reg"; }

  static HKEY CreateSettings() {
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSettings, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    return key;
  }
  static LSTATUS Set(HKEY key, const WCHAR* name, DWORD type, const std::vector<BYTE>& bytes) {
    return RegSetValueExW(key, name, 0, type, bytes.data(), DWORD(bytes.size()));
  }
  // The value's bytes as a fresh open of the key reads them; empty with the type REG_NONE when missing.
  static std::vector<BYTE> Read(const WCHAR* name, DWORD& type) {
    type = REG_NONE;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettings, 0, KEY_READ, &key) != ERROR_SUCCESS) return {};
    DWORD size = 0;
    std::vector<BYTE> bytes;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
      bytes.resize(size);
      EXPECT_EQ(RegQueryValueExW(key, name, nullptr, &type, bytes.data(), &size), ERROR_SUCCESS);
    }
    RegCloseKey(key);
    return bytes;
  }
  // Runs the function in a child process and answers its exit code.
  template <class Function>
  static int InChild(Function function) {
    const pid_t child = fork();
    if (child == 0) _exit(function());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  CTempRegistry m_temp;
  fs::path m_root;
};

std::vector<BYTE> Utf16Bytes(std::u16string_view text) {
  std::vector<BYTE> bytes;
  for (char16_t unit : text) bytes.insert(bytes.end(), {BYTE(unit), BYTE(unit >> 8)});
  bytes.insert(bytes.end(), {0, 0});
  return bytes;
}

TEST_F(RegistryTest, ValuesWrittenByOneProcessReadBackByteForByteInAnother) {
  std::vector<BYTE> binary(109);
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = BYTE(i * 37 + 11);
  binary[5] = '\n';
  binary[6] = '"';
  const std::vector<BYTE> text = Utf16Bytes(u"J\u00f6rg \"\\ \U0001F600");
  const std::vector<BYTE> dword = {0x2a, 0, 0, 0x80};
  const std::vector<BYTE> unterminated = {0x41, 0x00};
  ASSERT_EQ(InChild([&] {
              HKEY key = CreateSettings();
              const bool ok = Set(key, u"Name", REG_SZ, text) == ERROR_SUCCESS &&
                              Set(key, u"Count", REG_DWORD, dword) == ERROR_SUCCESS &&
                              Set(key, u"Blob", REG_BINARY, binary) == ERROR_SUCCESS &&
                              Set(key, u"Odd", REG_SZ, unterminated) == ERROR_SUCCESS;
              RegCloseKey(key);
              return ok ? 0 : 1;
            }),
            0);
  struct Case {
    const WCHAR* name;
    DWORD type;
    const std::vector<BYTE>& bytes;
  };
  for (const Case& c : {Case{u"Name", REG_SZ, text}, Case{u"count", REG_DWORD, dword},
                        Case{u"Blob", REG_BINARY, binary}, Case{u"Odd", REG_SZ, unterminated}}) {
    DWORD type = 0;
    EXPECT_EQ(Read(c.name, type), c.bytes) << std::string(c.name, c.name + 4);
    EXPECT_EQ(type, c.type);
  }
}

TEST_F(RegistryTest, QueryingIntoASmallBufferAsksForMore) {
  HKEY key = CreateSettings();
  ASSERT_EQ(Set(key, u"Blob", REG_BINARY, {1, 2, 3}), ERROR_SUCCESS);
  BYTE buffer[2] = {};
  DWORD size = sizeof buffer;
  EXPECT_EQ(RegQueryValueExW(key, u"Blob", nullptr, nullptr, buffer, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 3u);
  RegCloseKey(key);
}

TEST_F(RegistryTest, AWriteThatFailsMidwayLeavesTheOldFile) {
  HKEY key = CreateSettings();
  ASSERT_EQ(Set(key, u"Small", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
  RegCloseKey(key);
  const std::string before = ReadAll(Hive());
  // The child may write files of a few hundred bytes only, so the big value fails halfway.
  EXPECT_EQ(InChild([] {
              signal(SIGXFSZ, SIG_IGN);
              const rlimit limit{300, 300};
              setrlimit(RLIMIT_FSIZE, &limit);
              HKEY settings = CreateSettings();
              return Set(settings, u"Big", REG_BINARY, std::vector<BYTE>(4000, 7)) == ERROR_WRITE_FAULT ? 0 : 1;
            }),
            0);
  EXPECT_EQ(ReadAll(Hive()), before);
  for (const auto& entry : fs::directory_iterator(m_root))
    EXPECT_TRUE(entry.path() == Hive() || entry.path().extension() == ".lock") << entry.path();
}

TEST_F(RegistryTest, SeveralValuesAreWrittenInOneChangeOrNotAtAll) {
  HKEY key = CreateSettings();
  ASSERT_EQ(RegSetValuesW(key, {{u"One", REG_DWORD, {1, 0, 0, 0}}, {u"Two", REG_BINARY, {2, 2}}}), ERROR_SUCCESS);
  RegCloseKey(key);
  DWORD type = 0;
  EXPECT_EQ(Read(u"One", type), (std::vector<BYTE>{1, 0, 0, 0}));
  EXPECT_EQ(Read(u"Two", type), (std::vector<BYTE>{2, 2}));
  EXPECT_EQ(InChild([] {
              signal(SIGXFSZ, SIG_IGN);
              const rlimit limit{300, 300};
              setrlimit(RLIMIT_FSIZE, &limit);
              HKEY settings = CreateSettings();
              return RegSetValuesW(settings, {{u"One", REG_DWORD, {9, 0, 0, 0}}, {u"Big", REG_BINARY, std::vector<BYTE>(4000, 7)}}) ==
                             ERROR_WRITE_FAULT
                         ? 0
                         : 1;
            }),
            0);
  EXPECT_EQ(Read(u"One", type), (std::vector<BYTE>{1, 0, 0, 0}));
  EXPECT_TRUE(Read(u"Big", type).empty());
}

TEST_F(RegistryTest, ADamagedFileGivesDefaultsAndIsKeptAsideByTheNextWrite) {
  HKEY key = CreateSettings();
  ASSERT_EQ(Set(key, u"Count", REG_DWORD, {5, 0, 0, 0}), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, u"Name", REG_SZ, Utf16Bytes(u"Ann")), ERROR_SUCCESS);
  RegCloseKey(key);
  const std::string good = ReadAll(Hive());
  std::string garbled = good;
  garbled[garbled.find("dword:") + 7] = 'x';
  std::string noEnd = good.substr(0, good.rfind("; end"));
  const std::string damaged[] = {good.substr(0, good.size() / 2), garbled, noEnd, "\x01\xff\n", good + "extra\n"};
  for (const std::string& text : damaged) {
    std::ofstream(Hive(), std::ios::binary | std::ios::trunc) << text;
    DWORD type = 0;
    EXPECT_TRUE(Read(u"Count", type).empty()) << text;
  }
  HKEY again = CreateSettings();
  EXPECT_EQ(Set(again, u"Name", REG_SZ, Utf16Bytes(u"Bo")), ERROR_SUCCESS);
  RegCloseKey(again);
  EXPECT_EQ(ReadAll(m_root / "user.reg.damaged"), damaged[4]);
  DWORD type = 0;
  EXPECT_EQ(Read(u"Name", type), Utf16Bytes(u"Bo"));
}

TEST_F(RegistryTest, AFifoInPlaceOfTheStoreGivesDefaultsAtOnce) {
  fs::create_directories(m_root);
  ASSERT_EQ(mkfifo(Hive().c_str(), 0600), 0);
  // An alarm ends a child whose read waits for a writer.
  EXPECT_EQ(InChild([] {
              alarm(20);
              DWORD type = 0;
              return Read(u"Count", type).empty() ? 0 : 1;
            }),
            0);
}

TEST_F(RegistryTest, ReadingAMissingKeyCreatesNothing) {
  HKEY key = reinterpret_cast<HKEY>(1);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kSettings, 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);
  DWORD type = 0;
  EXPECT_TRUE(Read(u"Name", type).empty());
  EXPECT_FALSE(fs::exists(m_root));

  HKEY settings = CreateSettings();
  RegCloseKey(settings);
  const std::string before = ReadAll(Hive());
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Velmora\\Other", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ReadAll(Hive()), before);
}

TEST_F(RegistryTest, TheMachineHiveIsReadOnly) {
  fs::create_directories(m_root);
  std::ofstream(m_root / "machine.reg")
      << "Zentara7 Registry 1\n[\"Software\\\\Velmora\\\\Zentara 7\"]\n\"InstallDir\"=\"/opt/zt\"\n; end\n";
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"software\\velmora\\zentara 7", 0, KEY_READ, &key), ERROR_SUCCESS);
  WCHAR dir[16] = {};
  DWORD size = sizeof dir;
  EXPECT_EQ(RegQueryValueExW(key, u"InstallDir", nullptr, nullptr, reinterpret_cast<BYTE*>(dir), &size), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(dir), u"/opt/zt");
  EXPECT_EQ(RegSetValueExW(key, u"InstallDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(u""), 2), ERROR_ACCESS_DENIED);
  RegCloseKey(key);
  HKEY created = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Software\\New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created,
                            nullptr),
            ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, KeysAreListedAndDeletedWithWhatIsBelowThem) {
  for (const WCHAR* path : {u"Software\\A\\One", u"Software\\A\\Two\\Deep", u"Software\\A\\three"}) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  const auto names = [] {
    std::vector<std::u16string> found;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\A", 0, KEY_READ, &key) != ERROR_SUCCESS) return found;
    WCHAR name[32];
    for (DWORD i = 0;; ++i) {
      DWORD length = 32;
      if (RegEnumKeyExW(key, i, name, &length) != ERROR_SUCCESS) break;
      found.emplace_back(name, length);
    }
    RegCloseKey(key);
    return found;
  };
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"One", u"three", u"Two"}));
  EXPECT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, u"Software\\A\\two"), ERROR_SUCCESS);
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"One", u"three"}));
  HKEY deep = nullptr;
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\A\\Two\\Deep", 0, KEY_READ, &deep), ERROR_FILE_NOT_FOUND);
}

}  // namespace
