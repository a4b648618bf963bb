// A laid-out chart drawn in its passes and exported as metafiles and pictures: what the files
// hold, what is refused, and that exporting leaves the project and the chart as they were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include "tests/support/ChartLayoutFixture.h"
#include "tests/support/PubDataFake.h"
#include "tests/support/RecordedDrawing.h"
#include "tests/support/SpyDevice.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XData.h"
#include "vlx/XCommand.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/ChartExporter.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "ZTChart/view/CZTView.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/MetafileHeader.h"

using namespace elements;
namespace fs = std::filesystem;

namespace {

constexpr uint32_t kExtTextOutW = 84;

class ChartExportTest : public ChartLayoutFixture {
protected:
  ChartExportTest() : dir(fs::temp_directory_path() / ("chart-export-" + std::to_string(::getpid()))) {
    fs::create_directories(dir);
    a = Add(person, "a");
    b = Add(person, "b");
    Fill({person, a, b});
    SetValue(person, name, u"Maria Keller");
    SetValue(a, name, u"Пётр Иванов");
    built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
  }
  ~ChartExportTest() override { fs::remove_all(dir); }
  std::u16string Path(const char* file) const { return (dir / file).u16string(); }
  bool Exists(const char* file) const { return fs::exists(dir / file); }
  // Exports leave the view margins out.
  CDRect ExportFrame() {
    built->RemoveViewMargins();
    const CDRect frame = CChartExporter::Frame(*built);
    built->RestoreViewMargins();
    return frame;
  }

  fs::path dir;
  XChPosition* a;
  XChPosition* b;
  std::unique_ptr<CZTChart> built;
};

TEST_F(ChartExportTest, TheMetafileSpansTheExportFrameAndHoldsEveryName) {
  HENHMETAFILE emf = built->RenderToMetaFile(true, false);
  ASSERT_NE(emf, nullptr);
  Gdiplus::MetafileHeader header;
  ASSERT_EQ(Gdiplus::Metafile::GetMetafileHeader(emf, &header), Gdiplus::Ok);
  const CDRect frame = ExportFrame();
  const RECTL& bounds = header.EmfHeader.rclBounds;
  EXPECT_NEAR(bounds.left, 0, 1);
  EXPECT_NEAR(bounds.top, 0, 1);
  EXPECT_NEAR(bounds.right + 1, frame.Width() * 96, 2);
  EXPECT_NEAR(bounds.bottom + 1, frame.Height() * 96, 2);
  std::vector<CEmfPlayer::Record> records;
  ASSERT_TRUE(CEmfPlayer::Records(emf->bytes.data(), emf->bytes.size(), records));
  size_t texts = 0;
  for (const auto& record : records) texts += record.type == kExtTextOutW;
  EXPECT_GE(texts, 3u);
  DeleteEnhMetaFile(emf);
}

// Every box's shadow is drawn before any connector or box, over the background and below the
// highlight; the render layer is the caller's again afterwards.
TEST_F(ChartExportTest, PassesDrawBackgroundShadowsBoxesAndHighlightInTurn) {
  CSpyDevice device;
  Gdiplus::Graphics g(&device);
  g.SetPageUnit(Gdiplus::UnitInch);
  built->SetHighlightRect(CDRect(0.1, 0.1, 0.5, 0.5));
  CViewInfo vi;
  vi.SetRenderLayer(ezrlFreeFormBoxes);
  built->Render(&g, &vi);
  EXPECT_EQ(vi.GetRenderLayer(), ezrlFreeFormBoxes);
  EXPECT_FALSE(vi.IsDrawFailed());
  const std::vector<CSpyDevice::Op>& ops = device.ops;
  ASSERT_GE(ops.size(), 6u);
  // The chart's drop shadow on screen, then its white background.
  EXPECT_EQ(ops[0].color, 0xFF000000u);
  EXPECT_EQ(ops[1].color, 0xFFFFFFFFu);
  constexpr Gdiplus::ARGB kShadow = 0xFF7F7F7F;
  size_t shadows = 0, lastShadow = 0, firstStroke = ops.size();
  for (size_t i = 0; i < ops.size(); ++i) {
    if (!ops[i].stroke && ops[i].color == kShadow) ++shadows, lastShadow = i;
    if (ops[i].stroke && firstStroke == ops.size()) firstStroke = i;
  }
  EXPECT_EQ(shadows, 3u);
  EXPECT_LT(lastShadow, firstStroke);
  EXPECT_EQ(ops.back().color, 0x5000FF00u);
}

// The editing chart of the main program: it shows the grid, and lays its pages out as a book.
class CEditingChart : public CZTChart {
public:
  using CZTChart::CZTChart;
  bool IsEnableGrid() const override { return true; }
  bool IsBookModeLayout() const override { return true; }
  CDRect GetPublishRect() const override { return {0.5, 0.75, 8.0, 10.5}; }
  using CZTChart::DrawGrid;
};

// The grid's lines drawn on the screen: after the background and below every box, neither into a
// metafile nor in a preview.
TEST_F(ChartExportTest, TheEditingGridLiesBetweenTheBackgroundAndTheBoxes) {
  SetStyle<CProjectStyle>(static_cast<XProject*>(project.get()), XP_PROJECT, CProjectStyle::M_SHOW_GRID,
                          [](CProjectStyle& style) { style.showGrid = 1; });
  CEditingChart editing(subChart);
  editing.Init(nullptr, nullptr);
  struct Case {
    const char* name;
    bool metafile, preview, shown;
  } cases[] = {{"screen", false, false, true}, {"metafile", true, false, false}, {"preview", false, true, false}};
  for (const Case& c : cases) {
    CSpyDevice device;
    Gdiplus::Graphics g(&device);
    editing.InitGraphics(g, nullptr, nullptr);
    CViewInfo vi;
    vi.SetDCMetafile(c.metafile, false);
    vi.SetPreviewMode(c.preview);
    editing.Render(&g, &vi);
    size_t lines = 0, firstGrid = device.ops.size(), lastGrid = 0, firstShadow = device.ops.size();
    for (size_t i = 0; i < device.ops.size(); ++i) {
      const CSpyDevice::Op& op = device.ops[i];
      if (op.stroke && op.color == 0xFF606060u) ++lines, firstGrid = std::min(firstGrid, i), lastGrid = i;
      if (!op.stroke && op.color == 0xFF7F7F7Fu) firstShadow = std::min(firstShadow, i);
    }
    EXPECT_EQ(lines > 0, c.shown) << c.name;
    if (!c.shown) continue;
    EXPECT_GT(firstGrid, 0u);  // over the background
    EXPECT_LT(lastGrid, firstShadow);
  }
}

// A view that shows metric units.
class CMetricView : public CZTView {
public:
  bool IsInchUnit() const override { return false; }
};

// The grid's step and the period of its solid lines follow the units and the view's zoom; the
// lines start at the background's corner and cover it.
TEST_F(ChartExportTest, TheGridStepFollowsUnitsAndZoom) {
  SetStyle<CProjectStyle>(static_cast<XProject*>(project.get()), XP_PROJECT, CProjectStyle::M_SHOW_GRID,
                          [](CProjectStyle& style) { style.showGrid = 1; });
  CEditingChart editing(subChart);
  editing.Init(nullptr, nullptr);
  const double fiveMillimetres = 0.19685038924217224;
  struct Case {
    double zoom;
    bool inches;
    double step;
    int period;
  } cases[] = {{1, true, 1.0 / 8, 8},   {2, true, 1.0 / 16, 16}, {3, true, 1.0 / 16, 16},
               {4, true, 1.0 / 32, 32}, {0.5, true, 1.0 / 4, 4}, {1, false, fiveMillimetres, 2},
               {0.5, false, 2 * fiveMillimetres, 1}};
  for (const Case& c : cases) {
    CZTView inchView;
    CMetricView metricView;
    CZTView& view = c.inches ? inchView : metricView;
    view.SetZoom(c.zoom);
    CViewInfo vi(&view);
    CSpyDevice device;
    Gdiplus::Graphics g(&device);
    editing.DrawGrid(&g, &vi);
    const CDRect back = editing.GetBackgroundRect();
    const size_t across = size_t(std::ceil(back.Width() / c.step - 1e-9));
    const size_t down = size_t(std::ceil(back.Height() / c.step - 1e-9));
    ASSERT_EQ(device.ops.size(), across + down) << c.zoom << " " << c.inches;
    const double left = (back.left + editing.GetPageMargins().left) * 96 * c.zoom;
    for (size_t i = 0; i < across; ++i) {
      EXPECT_NEAR(device.ops[i].points.front().X, left + i * c.step * 96 * c.zoom, 1) << c.zoom << " " << i;
      EXPECT_EQ(device.ops[i].dash == Gdiplus::DashStyleSolid, i % c.period == 0) << c.zoom << " " << i;
    }
  }
}

// The outline a dialog draws around a chosen rectangle: one pixel wide in the colour, no fill.
TEST_F(ChartExportTest, ARectangleIsOutlinedUnfilled) {
  CSpyDevice device;
  Gdiplus::Graphics g(&device);
  HDC dc = g.GetHDC();
  built->DrawRect(dc, CRect(10, 20, 50, 40), RGB(255, 0, 0));
  g.ReleaseHDC(dc);
  ASSERT_EQ(device.ops.size(), 1u);
  const CSpyDevice::Op& outline = device.ops.front();
  EXPECT_TRUE(outline.stroke);
  EXPECT_EQ(outline.color, 0xFFFF0000u);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (const Gdiplus::PointF& p : outline.points)
    minX = std::min(minX, p.X), maxX = std::max(maxX, p.X), minY = std::min(minY, p.Y), maxY = std::max(maxY, p.Y);
  EXPECT_NEAR(minX, 10, 1);
  EXPECT_NEAR(maxX, 50, 1);
  EXPECT_NEAR(minY, 20, 1);
  EXPECT_NEAR(maxY, 40, 1);
}

// A chart drawn for its background alone draws what its background pass draws, and no more.
TEST_F(ChartExportTest, ABackgroundOnlyChartDrawsItsBackgroundAlone) {
  CZTChartAttr attributes;
  attributes.backgroundOnly = true;
  CZTChart background(subChart, &attributes);
  background.Init(nullptr, nullptr);
  const auto opsOf = [](const std::function<void(Gdiplus::Graphics&, CViewInfo&)>& draw) {
    CSpyDevice device;
    Gdiplus::Graphics g(&device);
    g.SetPageUnit(Gdiplus::UnitInch);
    CViewInfo vi;
    draw(g, vi);
    return device.ops.size();
  };
  const size_t whole = opsOf([&](Gdiplus::Graphics& g, CViewInfo& vi) { built->Render(&g, &vi); });
  const size_t alone = opsOf([&](Gdiplus::Graphics& g, CViewInfo& vi) { built->DrawBackground(&g, &vi); });
  ASSERT_GT(alone, 0u);
  EXPECT_GT(whole, alone);
  EXPECT_EQ(opsOf([&](Gdiplus::Graphics& g, CViewInfo& vi) { background.Render(&g, &vi); }), alone);
}

// A book page fills its published rectangle with the chart's background; a chart laid out
// without pages draws no page.
TEST_F(ChartExportTest, ABookPageIsDrawnOverItsPublishedRectangle) {
  CEditingChart book(subChart);
  book.Init(nullptr, nullptr);
  for (CZTChart* chart : {static_cast<CZTChart*>(&book), built.get()}) {
    CSpyDevice device;
    Gdiplus::Graphics g(&device);
    CViewInfo vi;
    chart->DrawPage(&g, &vi);
    if (!chart->IsBookModeLayout()) {
      EXPECT_TRUE(device.ops.empty());
      continue;
    }
    ASSERT_FALSE(device.ops.empty());
    const CSpyDevice::Op& fill = device.ops.front();
    EXPECT_EQ(fill.color, 0xFFFFFFFFu);
    float minX = 1e9f, maxX = -1e9f;
    for (const Gdiplus::PointF& p : fill.points) minX = std::min(minX, p.X), maxX = std::max(maxX, p.X);
    EXPECT_NEAR(minX, 0.5 * 96, 1);
    EXPECT_NEAR(maxX, 8.0 * 96, 1);
  }
}

// With a free-form box every connector goes first, then the free-form box, then the others; all
// shadows before any of them.
TEST_F(ChartExportTest, AFreeFormBoxIsDrawnOverEveryConnectorAndBeforeTheOtherBoxes) {
  SetLayoutFlags(b, CPosLayout::M_FREE_FORM, CPosLayout::F_FREE_FORM);
  CZTChart chart(subChart);
  chart.Init(nullptr, nullptr);
  ASSERT_TRUE(chart.HasFreeFormBoxes());
  chart.EnableShowSymbols(false);  // no collapse mark among the lines
  CSpyDevice device;
  Gdiplus::Graphics g(&device);
  chart.InitGraphics(g, nullptr, nullptr);
  CViewInfo vi;
  chart.Render(&g, &vi);
  const std::vector<CSpyDevice::Op>& ops = device.ops;
  // The first white fill inside each box's rectangle, in device pixels.
  const auto fillOf = [&](XChPosition* position) {
    CDRect r = BoxOf(chart, position)->GetRect(false);
    r.OffsetRect(chart.GetPageMargins().left, chart.GetPageMargins().top);
    for (size_t i = 2; i < ops.size(); ++i) {
      if (ops[i].stroke || ops[i].color != 0xFFFFFFFFu || ops[i].points.empty()) continue;
      const Gdiplus::PointF& p = ops[i].points.front();
      if (p.X >= r.left * 96 - 2 && p.X <= r.right * 96 + 2 && p.Y >= r.top * 96 - 2 && p.Y <= r.bottom * 96 + 2) return i;
    }
    return ops.size();
  };
  size_t lastShadow = 0, lastConnector = 0;
  for (size_t i = 0; i < ops.size(); ++i) {
    if (!ops[i].stroke && ops[i].color == 0xFF7F7F7Fu) lastShadow = i;
    if (ops[i].stroke && ops[i].points.size() == 2) lastConnector = i;
  }
  const size_t freeForm = fillOf(b), top = fillOf(person), other = fillOf(a);
  ASSERT_LT(freeForm, ops.size());
  ASSERT_GT(lastConnector, lastShadow);
  EXPECT_LT(lastConnector, freeForm);
  EXPECT_LT(freeForm, top);
  EXPECT_LT(freeForm, other);
  EXPECT_LT(top, ops.size());
  EXPECT_LT(other, ops.size());
}

// A device that runs out of memory once the boxes are being filled.
class CExhaustedDevice : public CSpyDevice {
public:
  void FillPath(const Gdiplus::GraphicsPath& path, const Gdiplus::Brush& brush) override {
    if (++fills > 3) throw std::bad_alloc();
    CSpyDevice::FillPath(path, brush);
  }
  int fills = 0;
};

TEST_F(ChartExportTest, AFailingPassRestoresTheGraphicsAndReportsTheFailure) {
  CExhaustedDevice device;
  Gdiplus::Graphics g(&device);
  g.SetPageUnit(Gdiplus::UnitInch);
  g.TranslateTransform(1.5f, 0.25f);
  Gdiplus::Matrix before, after;
  g.GetTransform(&before);
  CViewInfo vi;
  vi.SetRenderLayer(ezrlBoxes);
  built->Render(&g, &vi);
  EXPECT_TRUE(vi.IsDrawFailed());
  EXPECT_EQ(vi.GetRenderLayer(), ezrlBoxes);
  g.GetTransform(&after);
  EXPECT_TRUE(before == after);
  EXPECT_EQ(g.GetPageUnit(), Gdiplus::UnitInch);
  EXPECT_FALSE(g.IsClipEmpty());
}

TEST_F(ChartExportTest, RefusedRequestsWriteNothing) {
  EXPECT_FALSE(built->SavePicture(u"", 100, 50, IMG_PNG));
  EXPECT_FALSE(built->SavePicture(nullptr, 100, 50, IMG_PNG));
  EXPECT_FALSE(CZTChart::CreatePicture(Path("chart.xyz").c_str(), subChart, EFileType(999), true, nullptr, nullptr,
                                       nullptr));
  EXPECT_FALSE(CZTChart::CreatePicture(Path("chart.wmf").c_str(), subChart, eflWmf, true, nullptr, nullptr, nullptr));
  EXPECT_FALSE(Exists("chart.xyz"));
  EXPECT_FALSE(Exists("chart.wmf"));
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ChartExportTest, WriteFailuresAreReported) {
  const std::u16string missing = Path("no-such-folder/chart.emf");
  EXPECT_FALSE(built->SaveAsMetafile(missing.c_str(), true, nullptr));
  EXPECT_FALSE(built->SaveAsWMF(missing.c_str(), true));
  EXPECT_FALSE(built->SavePicture(missing.c_str(), 100, 50, IMG_PNG));
  EXPECT_FALSE(CZTChart::CreatePicture(missing.c_str(), subChart, eflPng, true, nullptr, nullptr, nullptr));
}

TEST_F(ChartExportTest, FilesAreWrittenAndReadBack) {
  CDSize size;
  ASSERT_TRUE(built->SaveAsMetafile(Path("chart.emf").c_str(), true, nullptr, &size));
  const CDRect frame = ExportFrame();
  EXPECT_NEAR(size.cx, frame.Width(), 0.02);
  EXPECT_NEAR(size.cy, frame.Height(), 0.02);
  ASSERT_TRUE(built->SaveAsWMF(Path("chart.wmf").c_str(), true));
  ASSERT_TRUE(built->SavePicture(Path("thumb.png").c_str(), 120, 80, IMG_PNG));
  Gdiplus::Bitmap thumb(Path("thumb.png").c_str());
  EXPECT_EQ(thumb.GetWidth(), 120u);
  EXPECT_EQ(thumb.GetHeight(), 80u);
  for (const char* file : {"chart.emf", "chart.wmf"}) {
    Gdiplus::Metafile read(Path(file).c_str());
    EXPECT_EQ(read.GetLastStatus(), Gdiplus::Ok) << file;
  }
  // Nothing is left beside the files.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

// A picture of a given size shows the whole chart, however large: its first and its last box both
// leave ink near the picture's ends.
TEST_F(ChartExportTest, APictureOfAGivenSizeShowsTheWholeChart) {
  std::vector<XChPosition*> row{person};
  for (int i = 0; i < 40; ++i) row.push_back(Add(person, "w" + std::to_string(i)));
  Fill(row);
  CZTChart wide(subChart);
  wide.Init(nullptr, nullptr);
  wide.RemoveViewMargins();
  ASSERT_GT(CChartExporter::Frame(wide).Width(), 40);
  wide.RestoreViewMargins();
  ASSERT_TRUE(wide.SavePicture(Path("wide.png").c_str(), 800, 100, IMG_PNG));
  Gdiplus::Bitmap picture(Path("wide.png").c_str());
  ASSERT_EQ(picture.GetWidth(), 800u);
  int first = 800, last = -1;
  for (int x = 0; x < 800; ++x)
    for (int y = 0; y < 100; ++y) {
      Gdiplus::Color c;
      picture.GetPixel(x, y, &c);
      if (c.GetA() > 128 && c.GetR() < 160) first = std::min(first, x), last = std::max(last, x);
    }
  EXPECT_LT(first, 40);
  EXPECT_GT(last, 760);
}

// The larger side of a raster picture stays about 2048 pixels at the metafile's resolution; a side
// shrunk below half a pixel (a very long chart, or here a very fine resolution) keeps one pixel.
TEST_F(ChartExportTest, RasterPicturesKeepTheirLargerSideWithinTheLimit) {
  struct Case {
    UINT limit;
  } cases[] = {{96}, {1000}, {96 * 2048 * 5 / 2}};
  const CDRect frame = ExportFrame();
  for (const Case& c : cases) {
    ASSERT_TRUE(CZTChart::CreatePicture(Path("chart.png").c_str(), subChart, eflPng, true, nullptr, nullptr, nullptr,
                                        c.limit));
    Gdiplus::Bitmap picture(Path("chart.png").c_str());
    const double m = c.limit * std::max(frame.Width(), frame.Height());
    const double scale = m > 2048 ? 2048 / m : 1.0;
    EXPECT_NEAR(picture.GetWidth(), std::max(1.0, frame.Width() * 96 * scale), 2) << c.limit;
    EXPECT_NEAR(picture.GetHeight(), std::max(1.0, frame.Height() * 96 * scale), 2) << c.limit;
  }
}

// The Windows metafile has no Unicode font: the font before a Cyrillic name says Cyrillic.
TEST_F(ChartExportTest, ACyrillicNameKeepsItsCharsetInTheWindowsMetafile) {
  HMETAFILE wmf = built->RenderToWMF(true);
  ASSERT_NE(wmf, nullptr);
  const std::vector<uint8_t>& bytes = wmf->bytes;
  constexpr uint16_t kCreateFont = 0x02FB;
  std::vector<int> charsets;
  for (size_t at = 18; at + 6 <= bytes.size();) {
    const uint32_t words = bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | uint32_t(bytes[at + 3]) << 24;
    const uint16_t function = bytes[at + 4] | bytes[at + 5] << 8;
    if (words < 3 || at + size_t(words) * 2 > bytes.size()) break;
    if (function == kCreateFont && words * 2 > 6 + 13) charsets.push_back(bytes[at + 6 + 13]);
    at += size_t(words) * 2;
  }
  EXPECT_NE(std::find(charsets.begin(), charsets.end(), 204), charsets.end());
  DeleteMetaFile(wmf);
}

TEST_F(ChartExportTest, ExportingLeavesProjectAndChartAsTheyWere) {
  const LONG steps = UndoSteps();
  const CDRect margins = built->GetPageMargins();
  const CDSize viewMargin = built->GetViewMargin();
  const bool symbols = built->IsEnableShowSymbols();
  DeleteEnhMetaFile(built->RenderToMetaFile(true, false));
  DeleteMetaFile(built->RenderToWMF(true));
  EXPECT_TRUE(built->SaveAsMetafile(Path("chart.emf").c_str(), false, nullptr));
  EXPECT_TRUE(CZTChart::CreatePicture(Path("chart.png").c_str(), subChart, eflPng, true, nullptr, nullptr, nullptr));
  EXPECT_EQ(UndoSteps(), steps);
  EXPECT_EQ(built->GetPageMargins().left, margins.left);
  EXPECT_EQ(built->GetPageMargins().top, margins.top);
  EXPECT_EQ(built->GetViewMargin().cx, viewMargin.cx);
  EXPECT_EQ(built->IsEnableShowSymbols(), symbols);
}

}  // namespace

namespace {

std::set<LONG> FieldsOf(XProject* of) {
  std::set<LONG> ids;
  XPtr<XIterator> list;
  of->EnumFieldDefs(&list);
  XPtr<vlx::XObj> item;
  while (list && list->GetNext(&item) && item) ids.insert(dynamic_cast<XChFieldDef*>(item.get())->GetId());
  return ids;
}

bool ProjectFlag(XProject* of) {
  CProjectStyle style(CProjectStyle::M_PROJECT_FLAG12);
  return of->GetProjectStyle(style) && style.projectFlag12 != 0;
}

// A job that notes the project's flag whenever the save asks it what to take along.
class CFlagWatchingJob : public CPubDataFake {
public:
  explicit CFlagWatchingJob(XProject* project) : m_project(project) {}
  bool IsElementIncluded(LONGLONG id) override {
    seen.push_back(ProjectFlag(m_project));
    return id != excluded;
  }
  std::vector<bool> seen;
  LONGLONG excluded = -1;

private:
  XProject* m_project;
};

struct ChartObjectTest : ChartExportTest {
  XPtr<XProject> Save(bool forWord, const LONG* fieldIds, const CDataInterfaceHolder& holder = {}) {
    const std::u16string path = Path("object.ztx");
    XPtr<XProject> opened;
    CDSize size;
    double ratio = 0.0;
    if (!CZTChart::CreateChartObject(path.c_str(), subChart.get(), forWord, nullptr, &size, &ratio, fieldIds, holder))
      return opened;
    EXPECT_GT(size.cx, 0.0);
    if (XOpenProjectFile(&opened, &host, path.c_str(), eflAny, ettNone) != 0) opened.Release();
    return opened;
  }
  void SetFlag(bool on) {
    SetStyle<CProjectStyle>(static_cast<XProject*>(project.get()), XP_PROJECT, CProjectStyle::M_PROJECT_FLAG12,
                            [&](CProjectStyle& style) { style.projectFlag12 = on ? 1 : 0; });
  }
};

// Of the field definitions the boxes show, ids {name, an unknown one, -1} keep the name alone and
// no list keeps none; profiles go along unless the job leaves them out.
TEST_F(ChartObjectTest, TheFileKeepsTheListedFieldsAndThePublishedProfiles) {
  XPtr<XChProfile> kept, dropped;
  ASSERT_NE(project->CreateProfile(&kept), -1);
  ASSERT_NE(project->CreateProfile(&dropped), -1);
  CFlagWatchingJob job(project.get());
  job.excluded = dynamic_cast<XObject*>(dropped.get())->GetKey64();
  const CDataInterfaceHolder holder(&job, nullptr, false);
  const LONG listed[] = {name, 4711, -1};
  XPtr<XProject> opened = Save(true, listed, holder);
  ASSERT_TRUE(opened);
  EXPECT_EQ(FieldsOf(opened.get()), (std::set<LONG>{name}));
  XPtr<XChProfile> found;
  EXPECT_TRUE(opened->GetProfile(kept->GetId(), &found));
  EXPECT_FALSE(opened->GetProfile(dropped->GetId(), &found));

  opened = Save(true, nullptr);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(FieldsOf(opened.get()).empty());
}

// The search panel's directory goes into the file when the job publishes it and leaves the file
// empty when the job leaves it out; the project's own directory keeps its field.
TEST_F(ChartObjectTest, TheSearchPanelDirectoryGoesAlongOnlyWhenTheJobPublishesIt) {
  XPtr<XChIndex> search;
  ASSERT_TRUE(project->GetFirstBuiltInIndex(&search, true) && search);
  ASSERT_TRUE(search->AddItem(nullptr, name, nullptr));
  const LONG listed[] = {name, -1};
  for (const bool published : {true, false}) {
    CFlagWatchingJob job(project.get());
    if (!published) job.excluded = search->GetKey64();
    XPtr<XProject> opened = Save(true, listed, CDataInterfaceHolder(&job, nullptr, false));
    ASSERT_TRUE(opened);
    XPtr<XChIndex> copied;
    EXPECT_EQ(opened->GetFirstBuiltInIndex(&copied, false), published);
    XPtr<XChIndex> own;
    EXPECT_TRUE(project->GetFirstBuiltInIndex(&own, false));
  }
}

// While a word processor's object is saved the project's flag of mask 0x1000 is off, for any other
// target on; afterwards the project has its own value again.
TEST_F(ChartObjectTest, TheProjectFlagFollowsTheTargetOnlyForTheSave) {
  XPtr<XChProfile> profile;
  ASSERT_NE(project->CreateProfile(&profile), -1);
  for (const bool own : {true, false}) {
    SetFlag(own);
    for (const bool forWord : {true, false}) {
      CFlagWatchingJob job(project.get());
      ASSERT_TRUE(Save(forWord, nullptr, CDataInterfaceHolder(&job, nullptr, false)));
      ASSERT_FALSE(job.seen.empty());
      for (bool seen : job.seen) EXPECT_EQ(seen, !forWord) << own << forWord;
      EXPECT_EQ(ProjectFlag(project.get()), own) << forWord;
    }
  }
}

}  // namespace
