// The server item's picture: the chart it draws and measures (the edited chart, or a temporary
// one when no window shows it), its size in 0.01 mm with wide charts capped, and the picture
// formats a copy draws only when they are read.
#include <QImage>

#include <memory>
#include <set>
#include <vector>

#include "DocumentFixture.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "document/ModelProperties.h"
#include "document/ScratchDocuments.h"
#include "document/SrvrItemChart.h"
#include "document/ZTEditChart.h"
#include "document/ZTSrvrItem.h"
#include "platform/gdi/CMetaFileDC.h"
#include "platform/gdi/MetafileHandles.h"
#include "platform/ui/Clipboard.h"
#include "vlx/XChPosition.h"
#include "vlx/XCommand.h"

namespace doctest {
namespace {

class ServerItemPictureTest : public DocumentTest {
protected:
  // A project of one box with that many subordinates side by side.
  XProject* Made(int subordinates) {
    XProject* project = nullptr;
    EXPECT_LE(XCreateProject(&project, &app, true, nullptr), kFailureAbove);
    XPtr<XChSubChart> subChart;
    XPtr<XChart> chart;
    if (!project || !project->GetFirstSubChart(&subChart) || subChart->GetChart(&chart) < 0) return project;
    auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
    XPtr<XIterator> children;
    tree->GetRootPosition()->EnumChildren(&children);
    XPtr<vlx::XObj> first;
    if (!children || !children->GetNext(&first)) return project;
    XPtr<XChPosition> top(first.get());
    for (int i = 0; i < subordinates; ++i) {
      XPtr<XChPosition> below;
      top->InsertSubordinate(&below, -1, true);
    }
    return project;
  }
  static CZTChart* EditedChart(CZentaraDoc& document) {
    XPtr<XChSubChart> shown;
    document.GetXProject()->GetFirstSubChart(&shown);
    return document.GetModel().FindEditChart(shown.get());
  }
};

TEST_F(ServerItemPictureTest, TheExtentIsTheChartsSizeAndAWideChartIsCappedWithItsProportions) {
  struct Case {
    int subordinates;
    bool capped;
  } const cases[] = {{2, false}, {40, true}};
  for (const Case& c : cases) {
    const CScratchDocPtr document = CreateScratchDocForProject(Made(c.subordinates), true);
    ASSERT_TRUE(document) << c.subordinates;
    const CSize own = EditedChart(*document)->GetHiMetricSize();
    ASSERT_EQ(own.cx > CSrvrItemChart::kMaxExtent, c.capped) << own.cx;
    CZTSrvrItem item(document.get(), false, false, true, 0, nullptr);
    CSize size;
    ASSERT_TRUE(item.OnGetExtent(DVASPECT_CONTENT, size)) << c.subordinates;
    EXPECT_FALSE(item.OnGetExtent(DVASPECT_CONTENT + 1, size));
    if (!c.capped) {
      EXPECT_EQ(size.cx, own.cx);
      EXPECT_EQ(size.cy, own.cy);
      continue;
    }
    EXPECT_EQ(size.cx, CSrvrItemChart::kMaxExtent);
    EXPECT_EQ(size.cy, LONG(int64_t(own.cy) * CSrvrItemChart::kMaxExtent / own.cx));
  }
}

TEST_F(ServerItemPictureTest, AChartNoWindowShowsIsDrawnFromATemporaryChartThatGoesAfterwards) {
  CScratchDocPtr document = NewScratchDocument();
  document->GetModel().SetProject(Made(3));
  ASSERT_EQ(document->GetModel().GetEditCharts().GetCount(), 0);
  CZTSrvrItem item(document.get(), false, false, true, 0, nullptr);
  CSize extent;
  ASSERT_TRUE(item.OnGetExtent(DVASPECT_CONTENT, extent));
  EXPECT_GT(extent.cx, 0);
  EXPECT_GT(extent.cy, 0);
  CMetaFileDC recorder;
  ASSERT_TRUE(recorder.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
  CSize drawn;
  EXPECT_TRUE(item.OnDraw(&recorder, drawn));
  HENHMETAFILE emf = recorder.CloseEnhanced();
  ASSERT_TRUE(emf);
  EXPECT_GT(emf->bytes.size(), 200u) << "more than the header and its end";
  DeleteEnhMetaFile(emf);
  EXPECT_EQ(drawn.cx, extent.cx);
  EXPECT_EQ(drawn.cy, extent.cy);
  EXPECT_EQ(document->GetModel().GetEditCharts().GetCount(), 0) << "the temporary chart is not kept";
}

TEST_F(ServerItemPictureTest, FixedWidthsDrawAnOutputChartThatTheProjectOrElseTheOptionDecides) {
  struct Case {
    LONG projectCode;
    bool option;
    bool fixed;
  } const cases[] = {{-1, false, false}, {-1, true, true}, {0, true, false}, {1, false, true}};
  for (const Case& c : cases) {
    app.options.fixedWidths = c.option;
    const CScratchDocPtr document = CreateScratchDocForProject(Made(1), true);
    ASSERT_TRUE(document);
    XProject* project = document->GetXProject();
    CProjectStyle style(CProjectStyle::M_PROJECT_CODE);
    style.projectCode = c.projectCode;
    project->ExecuteCommand(XCommand(kSetPropertyCode, MakeProperty(XP_PROJECT, style).get(), static_cast<vlx::XObj*>(project)));
    project->SetMode(2);
    CZTChart* edited = EditedChart(*document);
    const CSrvrItemChart drawing(document.get(), true, false), measuring(document.get(), false, false);
    const std::string what = std::to_string(c.projectCode) + (c.option ? " with the option" : "");
    ASSERT_TRUE(drawing.GetChart()) << what;
    EXPECT_EQ(drawing.GetChart() != edited, c.fixed) << what;
    EXPECT_EQ(drawing.GetChart()->GetAttributes().fixedLineWidths, c.fixed) << what;
    EXPECT_TRUE(drawing.GetChart()->IsRemoveTitle()) << "the output chart keeps what the edited one leaves out";
    EXPECT_EQ(measuring.GetChart(), edited) << "the extent ignores the fixed widths";
    EXPECT_EQ(project->GetMode(), 2) << what;
  }
  app.options.fixedWidths = false;
}

TEST_F(ServerItemPictureTest, WithoutAProjectNothingIsDrawnOrMeasured) {
  const CScratchDocPtr document = NewScratchDocument();
  CZTSrvrItem item(document.get(), false, false, true, 0, nullptr);
  CSize size;
  EXPECT_FALSE(item.OnGetExtent(DVASPECT_CONTENT, size));
  CMetaFileDC recorder;
  ASSERT_TRUE(recorder.CreateEnhanced(nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(item.OnDraw(&recorder, size));
  DeleteEnhMetaFile(recorder.CloseEnhanced());
  std::vector<BYTE> bytes;
  for (const CLIPFORMAT format : {CF_ENHMETAFILE, CF_DIB, CF_METAFILEPICT}) {
    EXPECT_FALSE(item.RenderPicture(format, bytes)) << format;
    EXPECT_TRUE(bytes.empty());
  }
}

// The frame of an enhanced metafile's header, in 0.01 mm.
CSize EmfFrame(const std::vector<BYTE>& emf) {
  HENHMETAFILE handle = SetEnhMetaFileBits(UINT(emf.size()), emf.data());
  ENHMETAHEADER header{};
  const bool read = handle && GetEnhMetaFileHeader(handle, sizeof header, &header);
  DeleteEnhMetaFile(handle);
  if (!read) return CSize();
  return CSize(header.rclFrame.right - header.rclFrame.left, header.rclFrame.bottom - header.rclFrame.top);
}

TEST_F(ServerItemPictureTest, TheCopysPicturesAreDrawnWhenReadAtTheItemsSize) {
  for (const int subordinates : {2, 40}) {
    auto source = std::make_unique<CSrvrItemDataSource>(false, true);
    ASSERT_TRUE(source->Fill(CreateScratchDocForProject(Made(subordinates), true).get()));
    EXPECT_EQ(source->GetDelayedFormats(), (std::set<UINT>{CF_METAFILEPICT, CF_DIB, CF_ENHMETAFILE}));
    std::vector<BYTE> emf, dib, wmf;
    ASSERT_TRUE(source->OnRenderGlobalData(CF_ENHMETAFILE, emf)) << subordinates;
    ASSERT_TRUE(source->OnRenderGlobalData(CF_DIB, dib)) << subordinates;
    ASSERT_TRUE(source->OnRenderGlobalData(CF_METAFILEPICT, wmf)) << subordinates;
    EXPECT_FALSE(source->OnRenderGlobalData(CF_UNICODETEXT, emf));

    const CSize frame = EmfFrame(emf);
    ASSERT_GT(frame.cx, 0);
    EXPECT_LE(frame.cx, CSrvrItemChart::kMaxExtent + 1);
    // The bitmap: the item size at 96 dpi, white where nothing is drawn.
    // As a bitmap file: 24-bit pixels follow the header straight.
    QByteArray file("BM\0\0\0\0\0\0\0\0\x36\0\0\0", 14);
    file.append(reinterpret_cast<const char*>(dib.data()), qsizetype(dib.size()));
    const QImage image = QImage::fromData(file, "BMP");
    ASSERT_FALSE(image.isNull()) << subordinates;
    EXPECT_NEAR(image.width(), frame.cx * 96.0 / 2540.0, 2.0);
    EXPECT_NEAR(double(image.width()) / image.height(), double(frame.cx) / frame.cy, 0.05);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
      for (int x = 0; x < image.width() && !drawn; ++x) drawn = image.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(drawn) << "the boxes are drawn";
    HMETAFILE windows = SetMetaFileBitsEx(UINT(wmf.size()), wmf.data());
    EXPECT_TRUE(windows) << "a well-formed Windows metafile";
    DeleteMetaFile(windows);
  }
}

}  // namespace
}  // namespace doctest
