// The list that prints itself: its pages down and across, the bands its title and footer take, its
// column fonts, and a printed job read back from the PDF file it made.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PrintQueue.h"
#include "VLZtsm/TSysData.h"
#include "ZTChart/elements/chart/IPrintDataHolder.h"
#include "platform/FixedText.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WinApp.h"
#include "view/PrintListCtrl.h"

namespace {

namespace fs = std::filesystem;

void SetListPrinterPresent(bool present) {
  TSysData::SetDefaultPrinterProbe(present ? +[] { return true; } : +[] { return false; });
  TSysData::GetSigletonSysData().updatePrinterExisting();
}

std::string ListShell(const std::string& command) {
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
  }
  return out;
}

LOGFONT ListFace(LONG height) {
  LOGFONT face{};
  face.lfHeight = height;
  face.lfWeight = 400;
  SetFixedText(face.lfFaceName, u"Arial");
  return face;
}

TEST(PrintListPagination, RowsFillPagesDownAndEachBandIsCutAcross) {
  using Slots = std::vector<CListPageSlot>;
  const auto same = [](const Slots& got, const Slots& want) {
    if (got.size() != want.size()) return false;
    for (size_t i = 0; i < got.size(); ++i)
      if (got[i].firstRow != want[i].firstRow || got[i].lastRow != want[i].lastRow || got[i].offsetX != want[i].offsetX)
        return false;
    return true;
  };
  struct Case {
    const char* what;
    std::vector<int> heights;
    int pageHeight, totalWidth, pageWidth;
    Slots pages;
  } const cases[] = {
      {"rows that fill a page exactly stay on it", {10, 10, 10, 10}, 20, 50, 100, {{0, 1, 0}, {2, 3, 0}}},
      {"a row left with less than a pixel starts the next page", {10, 10, 5}, 24, 50, 100, {{0, 1, 0}, {2, 2, 0}}},
      {"twice the page width prints three pages across", {10, 10}, 100, 200, 100, {{0, 1, 0}, {0, 1, 100}, {0, 1, 200}}},
      {"a row taller than the page gets its own page, and the rows after it follow", {10, 50, 10}, 30, 50, 100,
       {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}}},
      {"no columns, no pages", {10}, 30, 0, 100, {}},
      {"no room on the page, no pages", {10}, 0, 50, 100, {}},
      {"no rows, no pages", {}, 30, 50, 100, {}},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(same(CPrintListCtrl::Paginate(c.heights, c.pageHeight, c.totalWidth, c.pageWidth), c.pages)) << c.what;
}

class PrintListTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(frame.Create(nullptr, u"Tasks", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 780, 560), &frame, 100));
    list.InsertColumn(0, u"Task", LVCFMT_LEFT, 200);
    list.InsertColumn(1, u"Next run", LVCFMT_RIGHT, 150);
    list.InsertColumn(2, u"Status", LVCFMT_CENTER, 100);
    for (int row = 0; row < 30; ++row) {
      const CString number = FromUtf8(std::to_string(row + 1));
      list.InsertItem(row, (u"Refresh chart " + number).GetString());
      list.SetItemText(row, 1, (u"2027-01-" + number).GetString());
      list.SetItemText(row, 2, u"Ready");
    }
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
  }
  void TearDown() override {
    SetListPrinterPresent(false);
    TSysData::SetDefaultPrinterProbe(nullptr);
    TSysData::GetSigletonSysData().updatePrinterExisting();
    list.DestroyWindow();
    frame.DestroyWindow();
  }
  CFrameWnd frame;
  CPrintListCtrl list;
};

TEST_F(PrintListTest, TitleAndFooterBandsTakeTheirFontsHeightOnlyWithAText) {
  EXPECT_EQ(list.GetPageHeaderHeight(), 0) << "an empty title takes no room";
  EXPECT_EQ(list.GetPageFooterHeight(), 0);
  list.TitleStyle().font.lfHeight = 12;
  list.SetPageTitle(u"Scheduled tasks");
  EXPECT_EQ(list.GetPageHeaderHeight(), 16) << "12 points on a 96 dpi screen";
  list.TitleStyle().font.lfHeight = -12;
  EXPECT_EQ(list.GetPageHeaderHeight(), 16);
  list.SetPageFooter(u"page footer");
  EXPECT_EQ(list.GetPageFooterHeight(), CSimpleTextPrinter::LogToScreen(8)) << "the default style is 8 points";
  EXPECT_GT(list.HeaderBandHeight(), 0);
}

TEST_F(PrintListTest, ColumnFontsFallBackToTheFirstAndAlignmentFollowsTheColumn) {
  CHdr& header = list.GetHdr();
  EXPECT_EQ(header.ColumnFont(0), nullptr);
  list.SetHeaderFont(ListFace(10), RGB(0, 0, 128), 7);
  ASSERT_NE(header.ColumnFont(0), nullptr);
  EXPECT_EQ(header.ColumnFont(0)->m_value, 7);
  EXPECT_EQ(header.ColumnFont(0)->m_font.LogFont().lfHeight, -CSimpleTextPrinter::LogToScreen(10));
  EXPECT_EQ(header.ColumnFont(2), header.ColumnFont(0)) << "a column without its own font shows column 0's";
  EXPECT_EQ(header.ColumnFont(-1), nullptr);
  EXPECT_TRUE(header.SetColumnFont(1, ListFace(14), RGB(128, 0, 0), 0));
  EXPECT_FALSE(header.SetColumnFont(5, ListFace(14), 0, 0));
  EXPECT_EQ(header.ColumnColor(1), RGB(128, 0, 0));
  ASSERT_NE(header.OwnFont(), nullptr);
  EXPECT_EQ(header.OwnFont()->LogFont().lfHeight, -CSimpleTextPrinter::LogToScreen(14)) << "the tallest column font";
  EXPECT_EQ(header.ColumnAlignment(0), 0);
  EXPECT_EQ(header.ColumnAlignment(1), 2);
  EXPECT_EQ(header.ColumnAlignment(2), 6);
  EXPECT_EQ(header.ColumnAlignment(9), 0);
}

TEST_F(PrintListTest, WithoutAPrinterItSaysSoAndPrintsNothing) {
  SetListPrinterPresent(false);
  std::vector<std::string> told;
  CMessageBoxScript answer([&](const MessageBoxRequest& box) {
    told.push_back(ToUtf8(box.caption.str()) + ": " + ToUtf8(box.text.str()));
    return IDOK;
  });
  EXPECT_TRUE(list.PrintList(nullptr));
  EXPECT_EQ(told, std::vector<std::string>{"Print: Default printer is absent"});
  EXPECT_TRUE(list.MakePages({5100, 6600, 6.25}).empty());
}

TEST_F(PrintListTest, AListTwiceThePageWidthPrintsThreePagesAcrossIntoThePdf) {
  if (!fs::exists("/usr/bin/pdftotext") || !fs::exists("/usr/bin/pdfinfo")) GTEST_SKIP() << "no poppler-utils";
  SetListPrinterPresent(true);
  const CDevNames names = AfxFilePrinter();
  CPrinterDC dc(names, AfxDefaultDevMode(names.device));
  ASSERT_TRUE(dc.IsValid());
  const CPrintListCtrl::CPageFigures figures = list.FiguresOf(dc);
  const int pageWidth = int(figures.printableWidth / figures.scale) - list.GetRightOffset() - list.GetLeftOffset();
  list.SetColumnWidth(0, pageWidth);
  list.SetColumnWidth(1, pageWidth / 2);
  list.SetColumnWidth(2, pageWidth - pageWidth / 2);
  list.SetPageTitle(u"Scheduled tasks");
  ASSERT_EQ(list.MakePages(figures).size(), 3u) << "one band of rows, three pages across";

  char folder[] = "/tmp/zt-printlist-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const fs::path pdf = fs::path(folder) / "tasks.pdf";
  EXPECT_TRUE(list.PrintPages(dc, u"Tasks", FromUtf8(pdf.string()), nullptr));
  const std::string info = ListShell("pdfinfo '" + pdf.string() + "' 2>&1");
  EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
  const std::string first = ListShell("pdftotext -f 1 -l 1 '" + pdf.string() + "' - 2>&1");
  EXPECT_NE(first.find("Scheduled tasks"), std::string::npos) << first;
  EXPECT_NE(first.find("Refresh chart 30"), std::string::npos) << first;
  const std::string second = ListShell("pdftotext -f 2 -l 2 '" + pdf.string() + "' - 2>&1");
  EXPECT_NE(second.find("Next run"), std::string::npos) << second;
  EXPECT_NE(second.find("Ready"), std::string::npos) << second;
  EXPECT_EQ(second.find("Refresh chart"), std::string::npos) << "the first column stays on the first page";
  fs::remove_all(folder);
}

TEST_F(PrintListTest, APrinterTurnedToLandscapeLaysThePagesOutAgainBeforePrinting) {
  if (!fs::exists("/usr/bin/pdfinfo")) GTEST_SKIP() << "no poppler-utils";
  SetListPrinterPresent(true);
  const CDevNames names = AfxFilePrinter();
  CDevMode portrait = AfxDefaultDevMode(names.device), landscape = portrait;
  landscape.SetOrientation(DMORIENT_LANDSCAPE);
  CPrinterDC upright(names, portrait), turned(names, landscape);
  for (int column = 0; column < 3; ++column) list.SetColumnWidth(column, 300);
  const size_t made = list.MakePages(list.FiguresOf(upright)).size();
  char folder[] = "/tmp/zt-printlist-XXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  const fs::path pdf = fs::path(folder) / "turned.pdf";
  EXPECT_TRUE(list.PrintPages(turned, u"Tasks", FromUtf8(pdf.string()), nullptr));
  EXPECT_TRUE(list.Figures() == list.FiguresOf(turned));
  EXPECT_NE(list.Pages().size(), made) << "the wider page holds the columns on fewer pages across";
  const std::string info = ListShell("pdfinfo '" + pdf.string() + "' 2>&1");
  EXPECT_NE(info.find("Pages:           " + std::to_string(list.Pages().size()) + "\n"), std::string::npos) << info;
  fs::remove_all(folder);
}

// An application whose printer is the computer's default one, as the program's is.
class CListPrinterApp : public CWinApp, public CPrintDataHolder {
public:
  CListPrinterApp() { initInstance(this); }
  ~CListPrinterApp() override { exitInstance(); }
  CListPrinterApp(const CListPrinterApp&) = delete;
  CListPrinterApp& operator=(const CListPrinterApp&) = delete;
};

// Through the print dialog onto the default printer, a CUPS-PDF queue of a private scheduler: the
// queue's PDF holds the pages made. (Its text comes back as glyph codes only; the text is read in
// the file-printed test above.)
TEST_F(PrintListTest, PrintListPutsThePagesOnTheDefaultPrinter) {
  const char* out = std::getenv("ZT_CUPS_OUT");
  if (!out || !std::getenv("CUPS_SERVER")) GTEST_SKIP() << "runs under testsupport/private-cups.sh";
  if (!fs::exists("/usr/bin/pdfinfo")) GTEST_SKIP() << "no poppler-utils";
  CListPrinterApp app;
  SetListPrinterPresent(true);
  list.SetPageTitle(u"Scheduled tasks");
  const std::set<fs::path> before = program::PdfFiles(out);
  bool accepted = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* shown = QApplication::activeModalWidget();
    if (accepted || !shown || shown->windowTitle() != "Print") return;
    for (QPushButton* button : shown->findChildren<QPushButton*>())
      if (button->text() == "OK") {
        accepted = true;
        button->click();
        return;
      }
  });
  poll.start(20);
  EXPECT_TRUE(list.PrintList(u"Tasks"));
  EXPECT_TRUE(accepted);
  const fs::path printed = program::AwaitPrintedFile(out, before, 120);
  ASSERT_FALSE(printed.empty()) << "no PDF in " << out;
  ASSERT_FALSE(list.Pages().empty());
  const std::string info = ListShell("pdfinfo '" + printed.string() + "' 2>&1");
  EXPECT_NE(info.find("Pages:           " + std::to_string(list.Pages().size()) + "\n"), std::string::npos) << info;
}

}  // namespace
