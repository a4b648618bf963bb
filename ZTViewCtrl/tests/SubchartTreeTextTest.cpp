// The sub-charts tree as text: the indented lines, the printed lines and their pages, a printed
// PDF read back, and the text file written in place of the old one or not at all.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

#include "subcharts/SubchartTreeText.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"

namespace {

namespace fs = std::filesystem;

constexpr int IDC_TREE = 1111;
constexpr DLGITEMTEMPLATE kTreeItems[] = {{EDlgItemKind::TreeView, IDC_TREE, u"", 0, 0, 200, 100, TVS_LINESATROOT}};
constexpr DLGTEMPLATE kTreeDialog{0, u"Tree", WS_POPUP, 200, 100, u"MS Shell Dlg", 8, kTreeItems, std::size(kTreeItems)};

std::string Utf8(const CString& text) { return ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength()))); }

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SubchartTreeTextTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_dialog.Create();
    m_treeCtrl = std::make_unique<CTreeCtrl>(m_dialog.GetDlgItem(IDC_TREE)->GetSafeHwnd());
  }

  CDialog m_dialog{kTreeDialog};
  std::unique_ptr<CTreeCtrl> m_treeCtrl;
  CTreeCtrl& tree() { return *m_treeCtrl; }
};

TEST_F(SubchartTreeTextTest, LinesAreIndentedByDepthAndEmptyItemsGiveNone) {
  const HTREEITEM root = tree().InsertItem(u"Board");
  tree().InsertItem(u"Sales", root);
  const HTREEITEM second = tree().InsertItem(u"Engineering", root);
  tree().InsertItem(u"Tools\tand tests", second);
  const HTREEITEM unnamed = tree().InsertItem(u"", root);
  tree().InsertItem(u"Night shift", unnamed);

  const CString text = GetSubchartTreeText(tree());
  EXPECT_EQ(Utf8(text), "Board\r\n\tSales\r\n\tEngineering\r\n\t\tTools\tand tests\r\n\t\tNight shift\r\n");

  CString below;
  getTextForClipboard(tree(), below, second, 1);
  EXPECT_EQ(Utf8(below), "\tEngineering\r\n\t\tTools\tand tests\r\n");

  const std::vector<CString> lines = SplitTreePrintLines(text + u"\r\n");
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(Utf8(lines[1]), "    Sales");
  EXPECT_EQ(Utf8(lines[3]), "        Tools    and tests");

  CopySubchartTreeText(text);
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), Utf8(text));
}

TEST(SubchartTreePagesTest, WholeLinesFillEachPage) {
  const struct {
    int lines, height;
    std::vector<std::pair<int, int>> pages;
  } cases[] = {
      {110, 1000, {{0, 54}, {55, 109}}},
      {111, 1000, {{0, 54}, {55, 109}, {110, 110}}},
      {3, 1000, {{0, 2}}},
      {3, 17, {}},  // not one line fits
      {0, 1000, {}},
  };
  for (const auto& c : cases) {
    const std::vector<CString> lines(size_t(c.lines), CString(u"x"));
    std::vector<std::pair<int, int>> pages;
    for (const CTreePrintPage& page : MakeTreePages(&lines, c.height, 96))
      pages.emplace_back(page.GetFirstLine(), page.GetLastLine());
    EXPECT_EQ(pages, c.pages) << c.lines << " lines in " << c.height;
  }
}

TEST(SubchartTreePagesTest, APrintedTreeListsEveryName) {
  const fs::path pdf = fs::temp_directory_path() / "zt-subchart-tree.pdf";
  fs::remove(pdf);
  CDevNames names;
  names.driver = u"CUPS";
  names.device = u"PDF";
  names.output = AfxFileOutput(FromUtf8(pdf.string()));
  CPrinterDC dc(names, CDevMode(u"PDF"));
  ASSERT_TRUE(dc.IsValid());

  std::vector<CString> lines;
  for (int i = 0; i < 70; ++i) lines.push_back(FromUtf8("    Unit " + std::to_string(i)));
  const int height = dc.GetDeviceCaps(VERTRES) * 96 / dc.GetDeviceCaps(LOGPIXELSX);
  std::vector<CTreePrintPage> pages = MakeTreePages(&lines, height, 96);
  ASSERT_EQ(pages.size(), size_t((70 + height / 18 - 1) / (height / 18)));
  ASSERT_TRUE(PrintTreePages(dc, pages, nullptr));
  EXPECT_EQ(dc.PagesPrinted(), int(pages.size()));

  const std::string command = "pdftotext -layout " + pdf.string() + " -";
  std::string text;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  for (int i : {0, 41, 42, 69}) EXPECT_NE(text.find("Unit " + std::to_string(i) + "\n"), std::string::npos) << i;
  fs::remove(pdf);
}

TEST(SubchartTreeFileTest, WritesUtf8AndKeepsTheOldFileOnFailure) {
  const fs::path folder = fs::temp_directory_path() / "zt-subchart-tree-file";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path target = folder / "tree.txt";
  std::vector<MessageBoxRequest> boxes;
  CMessageBoxScript script([&](const MessageBoxRequest& request) {
    boxes.push_back(request);
    return IDOK;
  });

  EXPECT_TRUE(WriteSubchartTreeFile(FromUtf8(target.string()), u"Vorstand\r\n\tB\u00FCro\r\n"));
  EXPECT_EQ(ReadFile(target), "Vorstand\r\n\tB\xC3\xBCro\r\n");
  EXPECT_TRUE(boxes.empty());

  // A disk that fills up halfway through the text: the old file stays and the user is told.
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64;
  ::setrlimit(RLIMIT_FSIZE, &small);
  const bool written = WriteSubchartTreeFile(FromUtf8(target.string()), CString(std::u16string(500, u'x').c_str()));
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadFile(target), "Vorstand\r\n\tB\xC3\xBCro\r\n");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(Utf8(boxes[0].text), "File creating error:\r\n" + target.string());
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, UINT(MB_ICONWARNING));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  fs::remove_all(folder);
}

}  // namespace
