// Text files in three encodings written into place on closing, the absent theme library, the
// clipboard text for Excel and the registry of edit-command controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "ZTViewCtrl/FocusCtrl.h"
#include "ZTViewCtrl/StdioFileEx.h"
#include "ZTViewCtrl/XCopyHelper.h"
#include "controls/XPTheme.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class TextFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_folder = fs::temp_directory_path() / ("stdio-" + std::to_string(::getpid()));
    fs::create_directories(m_folder);
  }
  void TearDown() override { fs::remove_all(m_folder); }
  CString Path() const { return FromUtf8((m_folder / "table.txt").string()); }
  fs::path m_folder;
};

TEST_F(TextFileTest, EachEncodingWritesItsBytes) {
  struct Case {
    EPEncoding encoding;
    UINT mode;
    std::u16string first, second;
    std::string bytes;
  };
  const UINT text = CStdioFile::modeWrite | CStdioFile::modeCreate;
  const UINT binary = text | CStdioFile::typeBinary;
  const Case cases[] = {
      {EP_UNICODE, text, u"a\nb", u"\n", std::string("\xFF\xFE" "a\0\r\0\n\0b\0\r\0\n\0", 14)},
      {EP_UNICODE, text, u"a\r\n", u"b", std::string("\xFF\xFE" "a\0\r\0\n\0b\0", 10)},
      {EP_UNICODE, binary, u"a\nb", u"", std::string("\xFF\xFE" "a\0\n\0b\0", 8)},
      {EP_UTF8, text, u"\u00E9\n", u"x", "\xC3\xA9\r\nx"},
      {EP_ANSI, text, u"\u00E9\n", u"x", "\xE9\r\nx"},
      {EP_ANSI, binary, u"a\nb", u"", "a\nb"},
  };
  for (const Case& c : cases) {
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(Path(), CStdioFileEx::GetOpenMode(c.encoding, c.mode)));
    file.WriteString(c.first.c_str());
    file.WriteString(c.second.c_str());
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(Bytes(m_folder / "table.txt"), c.bytes) << int(c.encoding) << " mode " << c.mode;
  }
}

TEST_F(TextFileTest, TheTargetIsReplacedOnlyWhenTheFileIsClosed) {
  std::ofstream(m_folder / "table.txt") << "old";
  {
    CStdioFileEx file(Path(), CStdioFile::modeWrite | CStdioFile::modeCreate);
    file.WriteString(u"new");
    EXPECT_EQ(Bytes(m_folder / "table.txt"), "old");
    file.Abort();
  }
  EXPECT_EQ(Bytes(m_folder / "table.txt"), "old");
  {
    CStdioFileEx file(Path(), CStdioFile::modeWrite | CStdioFile::modeCreate);
    file.WriteString(u"new\nline");
  }
  EXPECT_EQ(Bytes(m_folder / "table.txt"), "new\r\nline");
  EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
  CStdioFile reader(Path(), CStdioFile::modeRead);
  CString line;
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(line, u"new");
  ASSERT_TRUE(reader.ReadString(line));
  EXPECT_EQ(line, u"line");
  EXPECT_FALSE(reader.ReadString(line));
  CStdioFile append;
  EXPECT_FALSE(append.Open(Path(), CStdioFile::modeWrite | CStdioFile::modeCreate | CStdioFile::modeNoTruncate));
}

TEST(Theme, WithoutTheLibraryEveryCallAnswersItsFallback) {
  EXPECT_FALSE(CXPTheme::IsAvailable());
  EXPECT_FALSE(CXPTheme::IsAppThemed());
  CXPTheme theme(nullptr, u"TOOLBAR");
  EXPECT_EQ(static_cast<HTHEME>(theme), nullptr);
  RECT rect{0, 0, 10, 10};
  EXPECT_EQ(theme.DrawBackground(nullptr, 1, 1, &rect, nullptr), E_FAIL);
  EXPECT_EQ(theme.GetSysColor(15), 0xFFFFFFu);
  EXPECT_FALSE(theme.IsPartDefined(1, 1));
}

TEST(CopyForExcel, QuotesAfterATabOrALineEndAreDoubledTwice) {
  for (auto [text, corrected] : {std::pair{u"a\t\"b\"", u"a\t\"\"\"\"b\""}, {u"\"a\"\tb", u"\"a\"\tb"},
                                 {u"x\r\n\"y\t\"z", u"x\r\n\"\"\"\"y\t\"\"\"\"z"}, {u"a\tb\r\nc", u"a\tb\r\nc"}})
    EXPECT_EQ(CXCopyHelper::CorrectTextForExcel(text), corrected);
  CXCopyHelper copy(u"a\t\"b", false);
  CXCopyHelper::CorrectClipboardTextForExcel();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf16(u"a\t\"\"\"\"b"));
}

TEST(FocusControls, RemovingAWindowTakesOutAllItsObjects) {
  QLineEdit edit("Chart"), other;
  FocusCtrl::RegisterFocusCtrl(&edit, true);
  FocusCtrl::RegisterFocusCtrl(&edit, true);
  FocusCtrl::CEditFocusCtrlImpl editing;
  editing.SetEditWnd(&other);
  FocusCtrl::RegisterFocusCtrl(&editing, true);
  EXPECT_EQ(FocusCtrl::GetFocusCtrlList().size(), 3u);
  FocusCtrl::RegisterFocusCtrl(&edit, false);
  ASSERT_EQ(FocusCtrl::GetFocusCtrlList().size(), 1u);
  EXPECT_EQ(FocusCtrl::GetFocusCtrlList().front(), &editing);
  other.setText("Ann");
  EXPECT_FALSE(editing.IsCopyEnabled());
  EXPECT_TRUE(editing.IsPasteEnabled());
  other.setSelection(0, 2);
  EXPECT_TRUE(editing.IsCutEnabled());
  editing.Delete();
  EXPECT_EQ(other.text(), "n");
  FocusCtrl::RegisterFocusCtrl(&editing, false);
  EXPECT_TRUE(FocusCtrl::GetFocusCtrlList().empty());
}

}  // namespace
