// Sub-chart pages made for a publishing job: the job's headers and footers with their field
// tags, and a chart laid out as a book page with the bands the job's texts measure.
#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <QString>

#include "ImgKit/CXImgConverter.h"
#include "ProjectFixture.h"
#include "PubKit/CPubDocStructure.h"
#include "PubKit/ProjectLookup.h"
#include "PubKit/PubParams.h"
#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "vlx/XChDrawing.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "ZTChart/richtext/RichHelper.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "platform/ByteIO.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Graphics.h"
#include "vlx/XCommand.h"

namespace {

struct PublishedPageTest : ProjectFixture {
  ~PublishedPageTest() override { CRichHelper::ReleaseRichEdit(); }
  XChSubChart* SubChart(size_t i) { return pubkit::FindById<XChSubChart>(project.get(), subCharts[i]); }
  void SetText(size_t subChart, int position, const CString& text) {
    XPtr<XChSubTitle> part;
    ASSERT_TRUE(SubChart(subChart)->GetSubTitle(position, &part));
    project->ExecuteCommand(XCommand(text, static_cast<vlx::XObj*>(part.get())));
  }
  void SetBytes(int pid, const std::vector<BYTE>& bytes) {
    XVariant value;
    value.SetBytes(static_cast<DWORD>(bytes.size()), bytes.data());
    project->SetParameterValue(pid, -1, value);
  }
  static CString Tag(EAutoTextTag kind) {
    CString tag;
    GetTagString(kind, tag);
    return tag;
  }
  static bool Holds(const CString& text, const char16_t* part) { return text.str().find(part) != std::u16string::npos; }
  void SetBackground(size_t subChart, COLORREF colour) {
    XPtr<XProperty> fill;
    ASSERT_TRUE(XCreateProp(&fill, XP_BOX));
    auto& style = dynamic_cast<CBoxStyle&>(*fill);
    style.background.style = CBackground::STYLE_SIMPLE;
    style.background.color = colour;
    fill->SetMembers(CBoxStyle::M_BACKGROUND);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(fill.get()), static_cast<vlx::XObj*>(SubChart(subChart))));
  }
  void SetPaper(double width, double height) {
    CByteWriter paper;
    paper.F64(width);
    paper.F64(height);
    SetBytes(pubparam::PdfPaperSize, paper.Data());
  }
  static std::u16string TempFile(const std::string& name) {
    const std::string path = ::testing::TempDir() + name;
    return std::u16string(path.begin(), path.end());
  }
};

TEST_F(PublishedPageTest, HeaderTextsFillTheirPageFieldsAndCanComeFromTheTemplate) {
  SetText(0, 1, CString(u"Page ") + Tag(aatPageNumber) + u" of " + Tag(aatPages));
  SetText(1, 1, u"Second chart");
  CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
  CString text;
  ASSERT_TRUE(holder->GetHeaderFooterText(subCharts[0], 1, text, 3, 7));
  EXPECT_TRUE(Holds(text, u"Page 3 of 7")) << Narrow(text);
  std::vector<CHFTag> tags;
  ASSERT_TRUE(holder->GetHeaderFooterTags(subCharts[0], 1, tags));
  EXPECT_FALSE(tags.empty());
  // An empty part is found and empty; a missing sub-chart or part is not found.
  EXPECT_TRUE(holder->GetHeaderFooterText(subCharts[0], 5, text, 1, 1));
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_FALSE(holder->GetHeaderFooterText(charts[0], 1, text, 1, 1));
  EXPECT_FALSE(holder->GetHeaderFooterText(subCharts[0], 40, text, 1, 1));
  // -1 stands for the first published sub-chart; the document's text is its master page's.
  const int mode = project->SetMode(2);
  SetText(0, 1, CString(u"Page ") + Tag(aatPageNumber) + u" of " + Tag(aatPages));
  project->SetMode(mode);
  ASSERT_TRUE(holder->GetHeaderFooterTextFor(-1, 1, text, 2, 2));
  EXPECT_TRUE(Holds(text, u"Page 2 of 2"));

  // One header for all pages: every sub-chart shows the template's.
  XSetProjectLong(project.get(), pubparam::SameHeaderFooter, -1, 1);
  CByteWriter id;
  id.I64(subCharts[1]);
  SetBytes(pubparam::TemplateSubchart, id.Data());
  CDataInterfaceHolder same(project.get(), nullptr, nullptr, nullptr, false);
  ASSERT_TRUE(same->GetHeaderFooterText(subCharts[0], 1, text, 1, 1));
  EXPECT_TRUE(Holds(text, u"Second chart"));
}

TEST_F(PublishedPageTest, ABookPageGetsTheBandsAndTextsOfTheJob) {
  SetText(0, 0, u"Published title");
  SetText(0, 1, u"Left header");
  SetText(0, 2, u"Centre header");
  SetText(0, 5, u"Centre footer");
  SetLong(pubparam::BookOrWall, 1);
  SetPaper(8.5, 11.0);
  struct Case {
    LONG target;
    double pageWidth;
  };
  for (const Case& c : {Case{kTargetPdf, 8.5}, Case{kTargetWord, 8.26771653543307}}) {
    SCOPED_TRACE(c.target);
    SetLong(pubparam::PublishTarget, c.target);
    CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
    ASSERT_FALSE(holder.IsEmpty());
    CZTChartAttr attributes;
    attributes.removeTitle = attributes.removeHeadersFooters = true;
    CZTChart chart(SubChart(0), &attributes);
    chart.SetPubAdvancedDataInterface(holder);
    chart.Init(nullptr, nullptr);
    ASSERT_TRUE(chart.IsBookModeLayout());
    EXPECT_EQ(chart.GetPageCount(), 1);
    EXPECT_NEAR(chart.GetPublishRect().Width(), c.pageWidth, 1e-9);
    EXPECT_TRUE(Holds(chart.GetPbText(0), u"Published title"));
    EXPECT_TRUE(Holds(chart.GetPbText(1), u"Left header"));
    EXPECT_TRUE(chart.GetPbText(3).IsEmpty());
    EXPECT_GT(chart.GetPbTitleHeight(), 0.1);
    EXPECT_GT(chart.GetPbHeaderHeight(), 0.1);
    EXPECT_GT(chart.GetPbFooterHeight(), 0.1);
    // The centre header shares its row with the left one; the centre footer has the row alone.
    EXPECT_FALSE(chart.GetPbFullCenterHeader());
    EXPECT_TRUE(chart.GetPbFullCenterFooter());
    // The job learned the size the sub-chart came out in, as a record of no chart.
    const CDSize size = holder->GetSubchartSize(subCharts[0]), own = chart.GetSizeWithoutViewMargins();
    EXPECT_TRUE(holder->IsLargestInChart(subCharts[0], 0));
    EXPECT_NEAR(size.cx, own.cx, 1e-9);
    EXPECT_NEAR(size.cy, own.cy, 1e-9);

    // A page for a person to look at: the page's bands, then the chart below them.
    const CDRect page = chart.GetPublishRect();
    Gdiplus::Bitmap picture(int(page.Width() * 96), int(page.Height() * 96));
    picture.SetResolution(96, 96);
    {
      Gdiplus::Graphics g(&picture);
      CViewInfo vi;
      chart.DrawPage(&g, &vi);
      g.TranslateTransform(0.0f, Gdiplus::REAL(chart.GetPbTitleHeight() + chart.GetPbHeaderHeight()));
      chart.Render(&g, &vi);
    }
    Gdiplus::CLSID png;
    ASSERT_TRUE(CXImgConverter::getEncoderCLSID(IMG_PNG, png));
    const std::string path = ::testing::TempDir() + "published-page-" + std::to_string(c.target) + ".png";
    const std::u16string wide(path.begin(), path.end());
    ASSERT_EQ(picture.Save(wide.c_str(), &png), Gdiplus::Ok);
    std::cout << "page written to " << path << "\n";
    QImage written;
    ASSERT_TRUE(written.load(QString::fromStdString(path)));
    // The title's place on the page holds ink.
    bool ink = false;
    const CDRect title = chart.GetHeaderFooterRect(0, page);
    const int top = int((title.top - page.top) * 96), bottom = int((title.bottom - page.top) * 96);
    for (int y = std::max(0, top); y < std::min(bottom, written.height()) && !ink; ++y)
      for (int x = 0; x < written.width() && !ink; ++x) ink = qGray(written.pixel(x, y)) < 128;
    EXPECT_TRUE(ink);
  }
}

TEST_F(PublishedPageTest, ASubChartsBackgroundIsItsOwnAndMissingSubChartsHaveNone) {
  SetBackground(0, 0x00336699);
  CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
  CBackground background;
  CString picture = u"unchanged";
  ASSERT_TRUE(holder->GetSubchartBackground(subCharts[0], background, picture));
  EXPECT_EQ(background.style, CBackground::STYLE_SIMPLE);
  EXPECT_EQ(background.color, 0x00336699u);
  EXPECT_EQ(picture, CString(u"unchanged"));  // no picture, no file
  // The template's is read as the master page has it.
  CBackground first;
  EXPECT_TRUE(holder->GetTemplateBackground(first, picture));
  EXPECT_FALSE(holder->GetSubchartBackground(charts[0], background, picture));
}

TEST_F(PublishedPageTest, OneBackgroundForAllPagesIsGivenToEveryPublishedSubChart) {
  CBackground common;
  common.SetStyle(CBackground::STYLE_SIMPLE);
  common.color = 0x00224466;
  EditJob([&](CPubDocStructure& job) { job.SaveBackground(pubparam::Background, common); });
  SetLong(pubparam::SameBackground, 1);
  for (const bool publishing : {false, true}) {
    CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, publishing);
    for (LONGLONG id : subCharts) {
      CBackground background;
      CString picture;
      holder->GetSubchartBackground(id, background, picture);
      EXPECT_EQ(background.color == common.color, publishing) << publishing;
    }
  }
}

TEST_F(PublishedPageTest, APageMetafileHoldsTheMasterPageObjectsOfTheSubChart) {
  CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
  CString path;
  EXPECT_FALSE(holder->CreatePageMetafile(subCharts[0], CDRect(0, 0, 8.5, 11), path));  // none yet
  XPtr<XChDrawing> drawing;
  Chart(0)->CreateDrawing(&drawing, nullptr, 0);
  XPtr<XProperty> property;
  ASSERT_TRUE(drawing && XCreateProp(&property, XP_DRAWING));
  auto& style = dynamic_cast<CDrawingStyle&>(*property);
  style.drawingType = 3;
  style.binding = BIND_NOTHING;
  style.rect = CDoubleRect{0.5, 0.5, 2.0, 1.0};
  property->SetMembers(CDrawingStyle::M_DRAWING_TYPE | CDrawingStyle::M_BINDING | CDrawingStyle::M_TOP |
                       CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT | CDrawingStyle::M_BOTTOM);
  project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), static_cast<vlx::XObj*>(drawing.get())));
  ASSERT_TRUE(holder->CreatePageMetafile(subCharts[0], CDRect(0, 0, 8.5, 11), path));
  struct stat info{};
  ASSERT_EQ(stat(Narrow(path).c_str(), &info), 0);
  EXPECT_GT(info.st_size, 100);
}

// Recorded for a PDF, a chart page spans the whole paper with the chart on it; one wall chart is
// recorded as the chart alone.
TEST_F(PublishedPageTest, ARecordedChartPageIsThePublishedPage) {
  SetBackground(0, 0x00336699);
  SetPaper(8.5, 11.0);
  SetLong(pubparam::PublishTarget, kTargetPdf);
  CZTChart alone(SubChart(0));
  alone.Init(nullptr, nullptr);
  CDSize own;
  ASSERT_TRUE(alone.SaveAsMetafile(TempFile("alone.emf").c_str(), true, nullptr, &own));
  for (const bool wall : {false, true}) {
    SCOPED_TRACE(wall);
    SetLong(pubparam::BookOrWall, wall ? 0 : 1);
    CDataInterfaceHolder holder(project.get(), nullptr, nullptr, nullptr, false);
    CZTChart chart(SubChart(0));
    chart.SetPubAdvancedDataInterface(holder);
    chart.Init(nullptr, nullptr);
    CDSize size;
    ASSERT_TRUE(chart.SaveAsMetafile(TempFile("page.emf").c_str(), true, nullptr, &size));
    const CDSize expected = wall ? own : CDSize(8.5, 11.0);
    EXPECT_NEAR(size.cx, expected.cx, 0.03);
    EXPECT_NEAR(size.cy, expected.cy, 0.03);
  }
}

TEST_F(PublishedPageTest, WithoutAJobTheChartHasNoBookPageBands) {
  SetText(0, 1, u"Left header");
  CZTChart chart(SubChart(0));
  chart.Init(nullptr, nullptr);
  EXPECT_FALSE(chart.IsBookModeLayout());
  EXPECT_EQ(chart.GetPbHeaderHeight(), 0.0);
  EXPECT_TRUE(chart.GetPbText(1).IsEmpty());
}

}  // namespace
