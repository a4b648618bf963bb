// How the book pages fill their pages: the index's grid and order, the contents' indent and the
// widths the header and footer parts are measured at.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/ElementFixture.h"
#include "tests/support/PngDrawing.h"
#include "tests/support/PubDataFake.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/view/CZTView.h"
#include "ZTChart/text/HyperLinks.h"
#include "ZTChart/elements/chart/PrintElements.h"
#include "platform/ByteIO.h"
#include "platform/gdi/MetafileInfo.h"
#include "vlx/XData.h"
#include <QApplication>
#include <QWidget>

using namespace elements;

namespace {

const CString kPart = u"{\\rtf1\\ansi Part}";

// A book of a cover, the contents, one chart and the index, in that order, shown by a view.
class BookTest : public CTestProject, public ::testing::Test {
protected:
  void SetUp() override {
    chartPage = std::make_unique<CZTChart>(subChart.get());
    chartPage->Init(nullptr, nullptr);
    view.SetOwnRenderObjects(false);
    for (CZTPrintElem* element : std::initializer_list<CZTPrintElem*>{&cover, &contents, chartPage.get(), &index})
      view.AddRenderObject(element);
  }
  LONGLONG SubChartId() { return dynamic_cast<XObject*>(subChart.get())->GetKey64(); }

  CPubDataFake job;
  CDataInterfaceHolder holder{&job, nullptr, false};
  CZTCover cover{holder};
  CZTContent contents{holder};
  CZTIndex index{holder};
  std::unique_ptr<CZTChart> chartPage;
  CZTView view;
};

TEST_F(BookTest, PagesAreFoundByKindAndBySubChart) {
  EXPECT_EQ(view.GetPageCount(), 4);
  EXPECT_EQ(view.GetPageNumberByType(CZTContent::kCoverEntry), 1);
  EXPECT_EQ(view.GetPageNumberByType(CZTContent::kContentsEntry), 2);
  EXPECT_EQ(view.GetPageNumberByType(CZTContent::kIndexEntry), 4);
  EXPECT_EQ(view.GetPageNumberBySubChartID(SubChartId()), 3);
  EXPECT_EQ(view.GetPageNumberBySubChartID(SubChartId() + 1), 5);  // one past the book
  EXPECT_EQ(view.GetRenderElement(2), chartPage.get());
  EXPECT_EQ(view.GetRenderElement(4), nullptr);
  EXPECT_GT(view.GetMaxChartSize().cx, 0.0);

  // Entries name the pages of their sub-charts and of the book pages; without page no number.
  job.contents = {{u"Chart", CZTContent::kSubChartEntry, 1, {SubChartId()}},
                  {u"Index", CZTContent::kIndexEntry, 1, {}},
                  {u"Heading", CZTContent::kNoPageEntry, 1, {}}};
  int running = 1;
  EXPECT_EQ(contents.PageText(&view, 0, running), u"3");
  EXPECT_EQ(contents.PageText(&view, 1, running), u"4");
  EXPECT_EQ(contents.PageText(&view, 2, running), u"");
  EXPECT_EQ(running, 1);
  // Shown alone, the contents count their entries instead.
  CZTView alone;
  alone.SetOwnRenderObjects(false);
  alone.AddRenderObject(&contents);
  EXPECT_EQ(contents.PageText(&alone, 0, running), u"1");
  EXPECT_EQ(contents.PageText(&alone, 2, running), u"");
  EXPECT_EQ(contents.PageText(&alone, 1, running), u"2");
}

TEST_F(BookTest, OnlyPageTargetsArePublishedAsPages) {
  struct Case {
    int target;
    bool wall, pages;
  };
  for (const Case& c : {Case{0, false, false}, Case{2, false, true}, Case{3, false, true}, Case{4, false, true},
                        Case{8, false, true}, Case{8, true, false}, Case{1, false, false}}) {
    job.target = c.target;
    job.wall = c.wall;
    EXPECT_EQ(view.IsPagePublishTarget(), c.pages) << c.target << c.wall;
  }
  EXPECT_FALSE(CZTView().IsPagePublishTarget());
}

// A book published page by page scrolls over its paper, fitted to the window.
TEST_F(BookTest, APublishedBookScrollsOverItsPaper) {
  job.target = 2;
  cover.GetZTPrintInfo(true);
  view.DoInit();
  const CSize dpi = CZTChart::GetDCResolution();
  EXPECT_EQ(view.GetTotalLogSize().cx, LONG(8.5 * dpi.cx));
  EXPECT_EQ(view.GetTotalLogSize().cy, LONG(11.0 * dpi.cy));
  EXPECT_EQ(view.GetZoomMode(), ZTSECPanView::kZoomFit);
}

// The header has all three parts and the footer only its centre: the footer's centre spans the
// whole width while the header's keeps to the middle half.
TEST_F(BookTest, HeaderAndFooterPartsTakeTheirBands) {
  job.target = 2;
  job.headerFooter = {{1, kPart}, {2, kPart}, {3, kPart}, {5, kPart}};
  cover.GetZTPrintInfo(true);
  cover.HeaderFooterLayout();
  const CDRect page = cover.GetPublishRect();
  ASSERT_DOUBLE_EQ(page.Width(), 7.5);
  EXPECT_GT(cover.GetPbHeaderHeight(), 0.1);
  EXPECT_DOUBLE_EQ(cover.GetPbFooterHeight(), cover.GetPbHeaderHeight());
  EXPECT_FALSE(cover.GetPbFullCenterHeader());
  EXPECT_TRUE(cover.GetPbFullCenterFooter());
  EXPECT_GT(cover.GetHeaderHeightAbove(), 0.0);

  const CDRect headerCentre = cover.GetHeaderFooterRect(2, page), footerCentre = cover.GetHeaderFooterRect(5, page);
  EXPECT_DOUBLE_EQ(headerCentre.left, page.left + 7.5 / 4);
  EXPECT_DOUBLE_EQ(headerCentre.right, page.right - 7.5 / 4);
  EXPECT_DOUBLE_EQ(headerCentre.top, page.top + cover.GetHeaderHeightAbove());
  EXPECT_DOUBLE_EQ(footerCentre.left, page.left);
  EXPECT_DOUBLE_EQ(footerCentre.right, page.right);
  EXPECT_DOUBLE_EQ(footerCentre.bottom, page.bottom - cover.GetFooterHeightBelow());
  EXPECT_DOUBLE_EQ(cover.GetHeaderFooterRect(1, page).right, page.left + 7.5 / 4);
  EXPECT_DOUBLE_EQ(cover.GetHeaderFooterRect(3, page).left, page.right - 7.5 / 4);

  job.headerFooter.clear();
  cover.HeaderFooterLayout();
  EXPECT_DOUBLE_EQ(cover.GetPbHeaderHeight(), 0.0);
  EXPECT_FALSE(cover.GetPbFullCenterFooter());
}

// The index and the contents draw their entries with page numbers, and every page its header.
TEST_F(BookTest, BookPagesDrawTheirEntriesAndHeaders) {
  job.target = 2;
  job.title = u"";  // so that only the header draws at the top
  job.headerFooter = {{2, kPart}};
  job.index = {{u"Carter, Helen", 1, 1, {SubChartId()}}, {u"Grant, Olivia", 1, 1, {SubChartId()}}};
  job.contents = {{u"Chart", CZTContent::kSubChartEntry, 1, {SubChartId()}}, {u"Index", CZTContent::kIndexEntry, 2, {}}};
  for (CZTPrintElem* page : std::initializer_list<CZTPrintElem*>{&cover, &contents, &index}) {
    page->GetZTPrintInfo(true);
    page->HeaderFooterLayout();
  }
  index.Layout();
  contents.Layout();
  const auto inked = [](const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
  };
  for (int page : {1, 3}) {
    view.SetPageNumber(page);
    CViewInfo vi(&view);
    const QImage drawn = PngOf(816, 1056, [&](Gdiplus::Graphics& g) { view.GetRenderElement(page)->Render(&g, &vi); });
    EXPECT_TRUE(inked(drawn)) << page;
    // The header's band at the top of the page has ink.
    const CDRect band = cover.GetHeaderFooterRect(2, cover.GetPublishRect());
    EXPECT_TRUE(inked(drawn.copy(int(band.left * 96), int(band.top * 96), int(band.Width() * 96), int(band.Height() * 96 + 1))))
        << page;
  }
}

std::vector<uint8_t> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The comment records of an enhanced metafile, in their order.
std::vector<std::vector<uint8_t>> Comments(const std::vector<uint8_t>& emf) {
  constexpr uint32_t kComment = 70;
  std::vector<std::vector<uint8_t>> comments;
  for (size_t at = 0; at + 8 <= emf.size();) {
    CByteReader in(emf.data() + at, emf.size() - at);
    uint32_t type = 0, size = 0, length = 0;
    if (!in.U32(type) || !in.U32(size) || size < 8 || size > emf.size() - at) break;
    if (type == kComment && in.U32(length) && length <= size - 12)
      comments.emplace_back(emf.begin() + long(at + 12), emf.begin() + long(at + 12 + length));
    at += size;
  }
  return comments;
}

struct CLinkRead {
  CString target;
  CDRect area;
};

std::vector<CLinkRead> LinksOf(const std::vector<uint8_t>& emf) {
  IHLinkFactory* factory = g_fnCreateIHLinkFactory();
  std::vector<CLinkRead> links;
  for (const auto& comment : Comments(emf))
    if (IXHLink* link = factory->CreateLink(comment.size(), comment.data())) {
      links.push_back({link->GetTarget(), *link->GetRect()});
      link->Release();
    }
  factory->Release();
  return links;
}

// Recorded into a metafile, the index gives each page number a link to its sub-chart and the
// contents give each entry with a page a link to its page; a PDF measures them from the
// paper's bottom. The page's bounds span the whole page.
TEST_F(BookTest, RecordedBookPagesCarryTheirLinks) {
  const LONGLONG id = SubChartId();
  const CString toSubChart = CString(u"sbi::") + FromUtf8(std::to_string(id));
  job.index = {{u"Carter, Helen", 1, 1, {id}}};
  job.contents = {{u"Chart", CZTContent::kSubChartEntry, 1, {id}},
                  {u"Heading", CZTContent::kNoPageEntry, 1, {}},
                  {u"Index", CZTContent::kIndexEntry, 1, {}}};
  CTextStyle entries;
  entries.SetFaceName(u"Arial");
  entries.font.lfHeight = -13;
  job.entryFont = entries;
  job.pdfPaper = {8.5, 11.0};
  for (int target : {2, 8}) {
    job.target = target;
    for (CZTPrintElem* page : std::initializer_list<CZTPrintElem*>{&contents, &index}) page->GetZTPrintInfo(true);
    index.Layout();
    contents.Layout();
    std::vector<CLinkRead> links;
    for (int page = 0; page < view.GetPageCount(); ++page) {
      const int type = view.GetRenderElement(page)->GetPageType();
      if (type != CZTPrintElem::kContents && type != CZTPrintElem::kIndex) continue;
      view.SetPageNumber(page);
      const std::string path = ::testing::TempDir() + "book-page-" + std::to_string(page) + ".emf";
      const std::u16string wide(path.begin(), path.end());
      ASSERT_TRUE(view.GetRenderElement(page)->SaveAsMetafile(wide.c_str(), true, &view));
      const std::vector<uint8_t> emf = FileBytes(path);
      for (const CLinkRead& link : LinksOf(emf)) links.push_back(link);
      Gdiplus::MetafileHeader header;
      ASSERT_TRUE(CMetafileInfo::Read(emf.data(), emf.size(), header));
      const RECTL& b = header.EmfHeader.rclBounds;
      const CDRect published = view.GetRenderElement(page)->GetPublishRect();
      EXPECT_NEAR((b.right - b.left + 1) / double(header.DpiX), published.Width(), 2.0 / header.DpiX);
      EXPECT_NEAR((b.bottom - b.top + 1) / double(header.DpiY), published.Height(), 2.0 / header.DpiY);
    }
    // The contents' chart and index entries, then the index's one page number.
    ASSERT_EQ(links.size(), 3u) << target;
    EXPECT_EQ(links[0].target, toSubChart);
    EXPECT_EQ(links[1].target, CString(u"idx::"));
    EXPECT_EQ(links[2].target, toSubChart);
    // Within the page; measured up from the paper's bottom for a PDF.
    const CDRect page = contents.GetPublishRect();
    for (const CLinkRead& link : links) {
      const CDRect& a = link.area;
      EXPECT_GT(a.Width(), 0.0) << target;
      EXPECT_GE(a.left, page.left) << target;
      EXPECT_LE(a.right, page.right) << target;
      const double top = target == 8 ? 11.0 - a.top : a.top, bottom = target == 8 ? 11.0 - a.bottom : a.bottom;
      EXPECT_GT(bottom, top) << target;
      EXPECT_GE(top, page.top) << target;
      EXPECT_LE(bottom, page.bottom) << target;
    }
    // The page number's link covers the number alone, at the right of the entry.
    EXPECT_LT(links[2].area.Width(), 0.5);
  }
}

// The job's background fills the published page.
TEST_F(BookTest, ThePageBackgroundFillsThePublishedPageOrAPdfsPaper) {
  job.background.style = CBackground::STYLE_SIMPLE;
  job.background.color = RGB(0, 0, 255);
  const QRgb blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
  job.target = 2;
  cover.GetZTPrintInfo(true);
  CViewInfo vi(&view);
  const QImage drawn = PngOf(816, 1056, [&](Gdiplus::Graphics& g) { cover.DrawPage(&g, &vi); });
  EXPECT_EQ(drawn.pixel(408, 528), blue);
  // The margin, half an inch wide.
  EXPECT_EQ(drawn.pixel(20, 20), white);
}

// A view showing a published book draws the paper and the page's background on it.
TEST_F(BookTest, AViewShowsThePageOnItsPaper) {
  job.target = 2;
  job.background.style = CBackground::STYLE_SIMPLE;
  job.background.color = RGB(0, 0, 255);
  cover.GetZTPrintInfo(true);
  CZTView shown;
  ASSERT_TRUE(shown.CreateView(nullptr, CRect(0, 0, 400, 800)));
  shown.SetOwnRenderObjects(false);
  shown.AddRenderObject(&cover);
  shown.DoInit();
  shown.GetSafeHwnd()->show();
  QApplication::processEvents();
  const QImage window = shown.GetSafeHwnd()->grab().toImage();
  // Fitted to the width: 400 pixels for 8.5 inches.
  const double perInch = 400 / 8.5;
  const QRgb blue = qRgb(0, 0, 255), white = qRgb(255, 255, 255);
  EXPECT_EQ(window.pixel(200, int(6 * perInch)), blue);
  EXPECT_EQ(window.pixel(int(0.2 * perInch), int(6 * perInch)), white);
}

TEST(PrintEntries, DotLeadersFillTheWidthButNeverWidenAName) {
  CTextStyle style;
  style.SetFaceName(u"Arial");
  style.font.lfHeight = -13;
  // From a leader of a dot or two to one of hundreds: the dots always end just inside the width.
  for (const double width : {0.8, 2.0, 9.0}) {
    SCOPED_TRACE(width);
    CString name = u"Smith";
    CZTPrintElem::ExtentName(name, width, style);
    ASSERT_GT(name.GetLength(), 5);
    EXPECT_EQ(name.Left(6), u"Smith.");
    CString leader = name.Mid(5);
    EXPECT_EQ(leader.Replace(u".", u""), name.GetLength() - 5);
    EXPECT_LT(CZTChart::GetTextSize(name, style, -1.0).cx, width);
    EXPECT_GE(CZTChart::GetTextSize(name + u".", style, -1.0).cx, width);
  }
  CString wide = u"A name far wider than its place";
  CZTPrintElem::ExtentName(wide, 0.2, style);
  EXPECT_EQ(wide, u"A name far wider than its place");
}

// 25 entries in 10 rows and 2 columns make 2 pages; the second holds 5, which down-then-over
// puts in 3 rows of the first column and 2 of the second.
TEST(PrintIndex, EntriesFillRowsOrColumnsAcrossPages) {
  const CIndexGrid grid = CZTIndex::ComputeGrid(10.0, 10.5, 0.5, 1.0, 25, 2);
  EXPECT_EQ(grid.columns, 2);
  EXPECT_EQ(grid.rows, 10);
  EXPECT_EQ(grid.perPage, 20);
  EXPECT_EQ(grid.pages, 2);
  const int onSecond = 25 - grid.perPage;
  struct Case {
    int k;
    bool downOver;
    std::pair<int, int> cell;
  };
  for (const Case& c : {Case{0, true, {0, 0}}, Case{2, true, {2, 0}}, Case{3, true, {0, 1}}, Case{4, true, {1, 1}},
                        Case{3, false, {1, 1}}, Case{4, false, {2, 0}}})
    EXPECT_EQ(CZTIndex::EntryCell(c.k, onSecond, grid.columns, c.downOver), c.cell) << c.k << c.downOver;
}

TEST(PrintIndex, ColumnsFollowTheEntriesAndTheSetting) {
  struct Case {
    double entryWidth;
    int setting, columns;
  };
  for (const Case& c : {Case{0.1, 2, 2}, Case{0.1, 0, 2}, Case{0.1, 5, 5}, Case{20.0, 2, 1}, Case{0.0, 3, 1}})
    EXPECT_EQ(CZTIndex::ComputeGrid(10.0, 8.0, c.entryWidth, 0.2, 40, c.setting).columns, c.columns) << c.entryWidth;
  // No entries, or no measure, still make one page of at least one row.
  const CIndexGrid empty = CZTIndex::ComputeGrid(10.0, 8.0, 0.0, 0.0, 0, 2);
  EXPECT_EQ(empty.pages, 1);
  EXPECT_EQ(empty.rows, 1);
}

TEST(PrintContents, DeeperEntriesAreIndentedUpToHalfThePage) {
  EXPECT_DOUBLE_EQ(CZTContent::Indent(5, 10.0), 1.5);
  EXPECT_DOUBLE_EQ(CZTContent::Indent(1, 10.0), 0.5);
  EXPECT_DOUBLE_EQ(CZTContent::Indent(0, 10.0), 0.5);
  EXPECT_DOUBLE_EQ(CZTContent::Indent(40, 10.0), 5.0);
  EXPECT_EQ(CZTContent::EntriesPerPage(10.0, 1.0), 9);
  EXPECT_EQ(CZTContent::EntriesPerPage(0.2, 1.0), 1);
}

// A footer of only a centre part spans the whole width; a header with all three parts keeps its
// centre to the middle half.
TEST(PrintHeaderFooter, TheCentrePartTakesTheWholeWidthWhenTheSidesAreEmpty) {
  EXPECT_DOUBLE_EQ(HeaderFooterPartWidth(5, 8.0, true), 8.0);
  EXPECT_DOUBLE_EQ(HeaderFooterPartWidth(2, 8.0, false), 4.0);
  EXPECT_DOUBLE_EQ(HeaderFooterPartWidth(1, 8.0, false), 2.0);
  EXPECT_DOUBLE_EQ(HeaderFooterPartWidth(6, 8.0, true), 2.0);
}

}  // namespace
