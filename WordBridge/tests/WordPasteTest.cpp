#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SpellTestFolders.h"
#include "WordBridge/WordBridge.h"
#include "platform/ui/Clipboard.h"

namespace {

void PutOnClipboard(const std::u16string& text) {
  std::vector<BYTE> bytes;
  for (char16_t c : text + u'\0') {
    bytes.push_back(BYTE(c & 0xFF));
    bytes.push_back(BYTE(c >> 8));
  }
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  SetClipboardData(CF_UNICODETEXT, bytes);
  CloseClipboard();
}

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

class WordPaste : public ::testing::Test {
protected:
  void SetUp() override {
    PutOnClipboard(u"Name\tTitle\r\nAnn Lee\tManager\r\n\tSales");
    // The desktop's opener, first on the path, only notes what it was given.
    folder.Write("opener/xdg-open", "#!/bin/sh\necho \"$1\" >> \"" + folder.Root() + "/opened\"\nexit 0\n");
    std::filesystem::permissions(folder.Root() + "/opener/xdg-open", std::filesystem::perms::owner_all);
    const char* path = getenv("PATH");
    folder.Set("PATH", folder.Root() + "/opener:" + (path ? path : "/usr/bin:/bin"));
  }
  // What the opener was given since the last call.
  std::vector<std::string> Opened() {
    std::vector<std::string> paths;
    std::ifstream record(folder.Root() + "/opened");
    for (std::string line; std::getline(record, line);) paths.push_back(line);
    std::filesystem::remove(folder.Root() + "/opened");
    return paths;
  }
  std::vector<std::string> Exports() const {
    std::vector<std::string> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Root() + "/cache/Zentara7/Exports", error))
      files.push_back(entry.path().string());
    return files;
  }
  CSpellTestFolder folder;
};

TEST_F(WordPaste, TheDocumentGoesWhereThePathAndShowSay) {
  struct Case {
    const char* name;  // empty: no path
    bool show;
    const char* written;  // beside the others, empty: none
    bool copyInCache;
  };
  const Case cases[] = {
      {"Staff.DOC", false, "Staff.docx", false},
      {"x.docx", true, "x.docx", false},
      {"", true, "", true},
      {"", false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.show ? " shown" : ""));
    std::filesystem::remove_all(folder.Root() + "/out");
    std::filesystem::remove_all(folder.Root() + "/cache");
    std::filesystem::create_directories(folder.Root() + "/out");
    const std::string path = *c.name ? folder.Root() + "/out/" + c.name : std::string();
    const CString widePath = FromUtf8(path);
    EXPECT_TRUE(g_fnDoWordPaste(*c.name ? widePath.GetString() : nullptr, c.show));
    std::vector<std::string> written;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Root() + "/out"))
      written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, *c.written ? std::vector<std::string>{c.written} : std::vector<std::string>{});
    const std::vector<std::string> copies = Exports();
    EXPECT_EQ(copies.size(), c.copyInCache ? 1u : 0u);
    std::vector<std::string> expectOpened;
    if (c.show) expectOpened.push_back(c.copyInCache ? copies.at(0) : folder.Root() + "/out/" + c.written);
    EXPECT_EQ(Opened(), expectOpened);
  }
}

TEST_F(WordPaste, AFailedSaveAnswersFalse) {
  const CString path = FromUtf8(folder.Root() + "/missing/folder/Staff.docx");
  EXPECT_FALSE(g_fnDoWordPaste(path.GetString(), false));
}

TEST_F(WordPaste, AWordProcessorReadsTheLinesBackWithTheirTabs) {
  if (Shell("command -v soffice").empty()) GTEST_SKIP() << "LibreOffice is not installed";
  const std::string out = folder.Root() + "/out";
  std::filesystem::create_directories(out);
  const CString path = FromUtf8(out + "/Staff.docx");
  ASSERT_TRUE(g_fnDoWordPaste(path.GetString(), false));
  Shell("cd '" + out + "' && timeout 180 soffice -env:UserInstallation=file://" + folder.Root() +
        "/lo --headless --convert-to txt:Text Staff.docx >/dev/null 2>&1");
  std::ifstream text(out + "/Staff.txt", std::ios::binary);
  std::stringstream bytes;
  bytes << text.rdbuf();
  std::string lines = bytes.str();
  if (lines.rfind("\xEF\xBB\xBF", 0) == 0) lines.erase(0, 3);
  for (size_t at; (at = lines.find('\r')) != std::string::npos;) lines.erase(at, 1);
  EXPECT_EQ(lines, "Name\tTitle\nAnn Lee\tManager\n\tSales\n");
}

}  // namespace
