// The overlays over a chart of a real project: the marks of a selected element at the view's
// zoom, and the dotted page lines that the screen shows and an export never carries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "tests/support/ElementFixture.h"
#include "tests/support/RecordedDrawing.h"
#include "tests/support/SpyDevice.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTPrintInfo.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/lines/CZTAuxLine.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/view/CZTView.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Pen.h"
#include "vlx/XBacking.h"

using namespace elements;

namespace {

constexpr Gdiplus::ARGB kWhite = 0xFFFFFFFF, kGrey = 0xFFE6E6E6, kGreen = 0x5000FF00, kBlue = 0x500000FF;

// An element that only has a drawing rectangle.
class CPlainElement : public CZTElement {
public:
  explicit CPlainElement(const CDRect& rect) : m_rect(rect) {}
  CDRect GetDrawRect() const override { return m_rect; }

private:
  CDRect m_rect;
};

// A host whose backing reports the kind of program it is.
class CModeHost : public CNullHost, public XBacking {
public:
  explicit CModeHost(int mode) : m_mode(mode) {}
  XBacking* getBacking() const override { return const_cast<CModeHost*>(this); }
  int GetAppKind() override { return m_mode; }
  bool GetTemplatesPath(ETemplateType, CString&, bool) override { return false; }
  bool IsReaderAborted() override { return false; }

private:
  int m_mode;
};

struct Marks {
  CSpyDevice device;
  Gdiplus::Graphics g{&device};
  Marks() { g.SetPageUnit(Gdiplus::UnitInch); }
  std::vector<Gdiplus::ARGB> Fills() const {
    std::vector<Gdiplus::ARGB> fills;
    for (const CSpyDevice::Op& op : device.ops)
      if (!op.stroke) fills.push_back(op.color);
    return fills;
  }
  size_t Strokes() const { return std::ranges::count_if(device.ops, [](const CSpyDevice::Op& op) { return op.stroke; }); }
};

class SelectionMarksTest : public ElementTest {
protected:
  SelectionMarksTest() {
    person = Add(root, "person");
    built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
    box = BoxOf(*built, person);
  }
  CSelectionInfo Info(int kind, const CDRect& rect, CZTSelection* selection = nullptr, bool active = true) {
    CSelectionInfo info(selection);
    info.SetKind(kind);
    info.SetActive(active);
    info.GetRect() = rect;
    return info;
  }

  XChPosition* person = nullptr;
  std::unique_ptr<CZTChart> built;
  CZTBox* box = nullptr;
};

TEST_F(SelectionMarksTest, HandlesNeedRoomAndASelectionOfElements) {
  struct Case {
    const char* what;
    int kind;
    CDRect element;  // inches at 96 dpi
    double zoom;
    int type;
    bool active;
    std::vector<Gdiplus::ARGB> fills;
  };
  const CDRect big(0, 0, 1, 0.5), tiny(0, 0, 0.1, 0.1);
  const std::vector<Gdiplus::ARGB> white(8, kWhite), grey(8, kGrey);
  const Case cases[] = {
      {"a box shows eight handles", CSelectionInfo::kBox, big, 1.0, eslElements, true, white},
      {"of another selection in grey", CSelectionInfo::kBox, big, 1.0, eslFields, false, grey},
      {"a box under 12 pixels shows nothing", CSelectionInfo::kBox, tiny, 1.0, eslElements, true, {}},
      {"unless the zoom makes it larger", CSelectionInfo::kBox, tiny, 2.0, eslElements, true, white},
      {"other selections fill the box instead", CSelectionInfo::kBox, big, 1.0, 1, false, {kBlue}},
      {"an area is filled under its handles", CSelectionInfo::kArea, big, 1.0, eslElements, true,
       [&] {
         std::vector<Gdiplus::ARGB> v{kGreen};
         v.insert(v.end(), white.begin(), white.end());
         return v;
       }()},
      {"a highlighted area is always green", CSelectionInfo::kHighlight, big, 1.0, eslInnerBoxes, false, {kGreen}},
      {"a line 10 pixels long has its two ends", CSelectionInfo::kLine, CDRect(0, 0, 10.0 / 96, 0), 1.0, eslElements,
       true, {kWhite, kWhite}},
      {"one of 5 by 5 pixels has none", CSelectionInfo::kLine, CDRect(0, 0, 5.0 / 96, 5.0 / 96), 1.0, eslElements, true,
       {}},
  };
  for (const Case& c : cases) {
    CZTSelection selection;
    selection.SetSelectionType(ESelectionType(c.type));
    CPlainElement element(c.element);
    CSelectionInfo info = Info(c.kind, CDRect(1, 1, 1 + c.element.Width(), 1 + c.element.Height()), &selection, c.active);
    CViewInfo vi(c.zoom, &selection);
    Marks marks;
    const Gdiplus::SmoothingMode smoothing = marks.g.GetSmoothingMode();
    built->DrawSelRect(&marks.g, &vi, info, &element);
    EXPECT_EQ(marks.Fills(), c.fills) << c.what;
    // Each handle is outlined, and a line is drawn before its handles.
    const size_t handles = std::ranges::count(marks.Fills(), c.active ? kWhite : kGrey);
    EXPECT_EQ(marks.Strokes(), handles + (c.kind == CSelectionInfo::kLine ? 1 : 0)) << c.what;
    EXPECT_EQ(marks.g.GetSmoothingMode(), smoothing) << c.what;
  }
}

TEST_F(SelectionMarksTest, AnAuxiliaryLineIsMarkedAlongItsDrawnRoute) {
  CZTAuxLine line(nullptr, built.get());
  line.GetPoints() = {{1, 1}, {1, 1.5}, {1, 2}, {3, 2}, {3, 3}, {3, 3}};
  std::vector<CDPoint> route;
  line.GetPointsForDrawing(route);
  ASSERT_GE(route.size(), 3u);
  CSelectionInfo info = Info(CSelectionInfo::kLine, CDRect(1, 1, 3, 3));
  info.SetLine(0.02, 0x000000FF);
  Marks marks;
  built->DrawSelRect(&marks.g, nullptr, info, &line);
  // One stroke per piece of the route, from where the last one ended; no handles for a line
  // without a drawing rectangle.
  ASSERT_EQ(marks.device.ops.size(), route.size() - 1);
  for (size_t i = 0; i < marks.device.ops.size(); ++i) {
    const std::vector<Gdiplus::PointF>& points = marks.device.ops[i].points;
    ASSERT_FALSE(points.empty());
    EXPECT_NEAR(points.front().X, route[i].x * 96, 0.5) << i;
    EXPECT_NEAR(points.front().Y, route[i].y * 96, 0.5) << i;
  }
}

TEST_F(SelectionMarksTest, HandlesSitOnTheCornersAndEdgeMiddles) {
  const CDRect r(1, 2, 3, 6);
  const CDSize half(0.1, 0.2);
  const std::pair<EHitTestType, CDPoint> handles[] = {{ehtTopLeft, {1, 2}},     {ehtTop, {2, 2}},   {ehtTopRight, {3, 2}},
                                                      {ehtRight, {3, 4}},       {ehtBottomRight, {3, 6}},
                                                      {ehtBottom, {2, 6}},      {ehtBottomLeft, {1, 6}},
                                                      {ehtLeft, {1, 4}},        {ehtNone, {0, 0}}};
  for (auto [type, centre] : handles)
    EXPECT_EQ(CSelectionInfo::GetSelTrackRect(r, half, type),
              CDRect(centre.x - 0.1, centre.y - 0.2, centre.x + 0.1, centre.y + 0.2))
        << type;
}

// A box selected in a selection of another type is filled within its shape, clipped in a saved
// state of its own; an inner box of a multi-record box as a plain rectangle. (The box here is a
// rectangle, whose clip is the fill's own and so is recorded once.)
TEST_F(SelectionMarksTest, ABoxFillFollowsTheBoxsShape) {
  CZTSelection selection;
  selection.SetSelectionType(ESelectionType(1));
  constexpr uint32_t kSelectClipPath = 67, kIntersectClipRect = 30, kSaveDC = 33;
  std::vector<size_t> clips, saves;
  for (int part : {0, CSelectionInfo::kInnerBox}) {
    CSelectionInfo info = Info(CSelectionInfo::kBox, CDRect(1, 1, 2, 1.5), &selection);
    info.SetPartCode(part);
    CRecordedDrawing drawn([&](Gdiplus::Graphics& g) { built->DrawSelRect(&g, nullptr, info, box); });
    clips.push_back(drawn.Count(kSelectClipPath) + drawn.Count(kIntersectClipRect));
    saves.push_back(drawn.Count(kSaveDC));
  }
  // The translucent fill clips to its rectangle, which is the rectangular box's shape: the box's
  // own clip leaves the fill nothing to write.
  EXPECT_EQ(clips[0], 1u);
  EXPECT_EQ(clips[1], 1u);
  EXPECT_EQ(saves[0], saves[1]);
}

TEST(SelectionMarksHost, AHostInModeTwoOrThreeShowsNoHandles) {
  for (int mode : {0, 2, 3}) {
    CModeHost host(mode);
    XPtr<XProject> project;
    XCreateProject(&project, &host, false, nullptr);
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", false);
    XPtr<XIterator> charts;
    scenario->EnumCharts(&charts);
    XPtr<vlx::XObj> first;
    charts->GetNext(&first);
    XPtr<XChSubChart> subChart;
    ASSERT_TRUE(XPtr<XChart>(first.get())->GetMainSubChart(&subChart) && subChart);
    CZTChart chart(subChart);
    ASSERT_EQ(chart.GetXProject(), project.get());
    CSelectionInfo info;
    info.GetRect() = CDRect(0, 0, 1, 1);
    Marks marks;
    chart.DrawSelRect(&marks.g, nullptr, info, nullptr);
    // Without handles the box shows as a fill.
    EXPECT_EQ(marks.Fills(), mode == 0 ? std::vector<Gdiplus::ARGB>(8, kGrey) : std::vector{kBlue}) << mode;
  }
}

// A comment marks itself; the selection passes over it, so the first element after it is the
// active one.
class CMarkedComment : public CPlainElement {
public:
  using CPlainElement::CPlainElement;
  int GetType() const override { return eztComment; }
  bool GetSelInfo(CSelectionInfo& info) override {
    info.GetRect() = GetDrawRect();
    return true;
  }
};

// The chart draws the marks of the view's selection last, on a screen only: a metafile, a
// printed page or a panning view never carries them.
TEST_F(SelectionMarksTest, TheChartMarksTheViewsSelectionOnTheScreenOnly) {
  XChPosition* second = Add(root, "second");
  built = std::make_unique<CZTChart>(subChart);
  built->Init(nullptr, nullptr);
  for (auto [position, x] : {std::pair{person, 1.0}, std::pair{second, 4.0}}) {
    BoxOf(*built, position)->SetPosition(x, 1.0);
    BoxOf(*built, position)->SetAdjustedSize(2.0, 1.0);
  }
  CMarkedComment comment(CDRect(1, 3, 3, 4));
  CZTSelection selection;
  selection.AddElement(BoxOf(*built, second), false);
  selection.AddElement(BoxOf(*built, person), false);
  selection.AddElement(&comment, false);
  const auto drawn = [&](CViewInfo& vi) {
    CSpyDevice device;
    Gdiplus::Graphics g(&device);
    built->InitGraphics(g, nullptr, &vi);
    built->Render(&g, &vi);
    return device.ops;
  };
  std::vector<Gdiplus::ARGB> handles(8, kWhite);
  handles.insert(handles.end(), 8, kGrey);
  struct Case {
    const char* what;
    bool metafile, printing, panning;
  };
  for (const Case& c : {Case{"screen", false, false, false}, Case{"metafile", true, false, false},
                        Case{"printing", false, true, false}, Case{"panning", false, false, true}}) {
    // The same drawing without and with the selection.
    std::vector<CSpyDevice::Op> ops[2];
    for (bool selected : {false, true}) {
      CZTView view;
      view.SetSelection(selected ? &selection : nullptr);
      view.SetPanMode(c.panning, 1.0);
      CViewInfo vi(&view);
      vi.SetDCMetafile(c.metafile, false);
      vi.SetPrinting(c.printing);
      ops[selected] = drawn(vi);
    }
    ASSERT_GE(ops[1].size(), ops[0].size()) << c.what;
    std::vector<Gdiplus::ARGB> marks;
    for (size_t i = ops[0].size(); i < ops[1].size(); ++i)
      if (!ops[1][i].stroke) marks.push_back(ops[1][i].color);
    const bool screen = !c.metafile && !c.printing && !c.panning;
    EXPECT_EQ(marks, screen ? handles : std::vector<Gdiplus::ARGB>{}) << c.what;
  }
  // Recorded with the context of a screen, the metafile is the chart's alone.
  const auto recorded = [&](CViewInfo& vi) {
    return CRecordedDrawing([&](Gdiplus::Graphics& g) {
             built->InitGraphics(g, nullptr, &vi);
             built->Render(&g, &vi);
           })
        .emf;
  };
  CViewInfo screen(1.0, &selection), plain;
  EXPECT_EQ(recorded(screen), recorded(plain));
}

// --- Page lines ---

class PageLinesTest : public SelectionMarksTest {
protected:
  PageLinesTest() {
    SetStyle<CProjectStyle>(static_cast<XProject*>(project.get()), XP_PROJECT, CProjectStyle::M_SHOW_PAGE_LINES,
                            [](CProjectStyle& style) { style.showPageLines = 1; });
    print = built->GetZTPrintInfo(false);
    print->printMode = CZTPrintInfo::kScaled;
    print->paperWidth = 8.5;
    print->paperHeight = 11;
    print->margins = CDRect(0.5, 0.5, 0.5, 0.5);
    print->pagesAcross = 3;
    print->pagesDown = 1;
    print->scale = 1.0;
    print->pageGap = 0.5;
    built->SetSize(CDSize(12.0, 6.0));
  }
  // The dotted strokes of a screen drawing of the chart, in device pixels.
  std::vector<std::vector<Gdiplus::PointF>> Dotted(CViewInfo& vi) {
    CSpyDevice device;
    Gdiplus::Graphics g(&device);
    built->InitGraphics(g, nullptr, &vi);
    built->Render(&g, &vi);
    std::vector<std::vector<Gdiplus::PointF>> lines;
    for (const CSpyDevice::Op& op : device.ops)
      if (op.stroke && op.dash != Gdiplus::DashStyleSolid) lines.push_back(op.points);
    return lines;
  }
  // Where each dotted line lies that runs down (across) the whole print area.
  std::vector<float> Boundaries(CViewInfo& vi, bool vertical) {
    const CDRect area = built->GetPrintArea();
    const double length = (vertical ? area.Height() : area.Width()) * 96;
    std::vector<float> at;
    for (const auto& p : Dotted(vi)) {
      if (p.size() != 2) continue;
      const float along = vertical ? p[1].Y - p[0].Y : p[1].X - p[0].X;
      const bool straight = vertical ? p[0].X == p[1].X : p[0].Y == p[1].Y;
      if (straight && std::abs(std::abs(along) - length) < 2) at.push_back(vertical ? p[0].X : p[0].Y);
    }
    std::ranges::sort(at);
    return at;
  }
  // The dashed pens of an enhanced metafile.
  static size_t DashedPens(const std::vector<uint8_t>& emf) {
    std::vector<CEmfPlayer::Record> records;
    CEmfPlayer::Records(emf.data(), emf.size(), records);
    size_t dashed = 0;
    for (const CEmfPlayer::Record& record : records) {
      if (record.type != 95) continue;  // EXTCREATEPEN
      uint32_t style = 0;
      std::memcpy(&style, emf.data() + record.offset + 28, 4);
      dashed += (style & 0xF) != 0;
    }
    return dashed;
  }

  CZTPrintInfo* print = nullptr;
};

TEST_F(PageLinesTest, AnOverlapMakesEachPageBoundaryTwoLines) {
  CViewInfo screen;
  const std::vector<float> xs = Boundaries(screen, true);
  ASSERT_EQ(xs.size(), 4u);
  EXPECT_NEAR(xs[1] - xs[0], 0.5 * 96, 1);  // the overlap
  EXPECT_NEAR(xs[2] - xs[0], 7.0 * 96, 1);  // the printable width less the overlap
  EXPECT_NEAR(xs[3] - xs[2], 0.5 * 96, 1);
  // Without an overlap one line per boundary.
  print->pageGap = 0.0;
  EXPECT_EQ(Boundaries(screen, true).size(), 2u);
  // Stored settings without a scale mark no pages.
  print->scale = 0.0;
  EXPECT_TRUE(Boundaries(screen, true).empty());
}

TEST_F(PageLinesTest, FittedPagesAreCentredOnlyAcrossTheFreeDirection) {
  print->printMode = CZTPrintInfo::kFitToPages;
  print->pagesAcross = 2;
  print->pagesDown = 2;
  print->pageGap = 0.0;
  // A chart far higher than wide: the height limits the scale.
  built->SetSize(CDSize(1.0, 30.0));
  CViewInfo screen;
  const CDRect area = built->GetPrintArea();
  const CDSize s = built->GetSizeWithoutPrintMargins();
  const double scale = 2 * 10.0 / s.cy;
  ASSERT_LT(scale, 2 * 7.5 / s.cx);
  const CDRect margins = built->GetPageMargins();
  for (bool centre : {false, true}) {
    print->centerHorizontally = centre;
    print->centerVertically = true;
    const double ox = centre ? (2 * 7.5 - scale * s.cx) / 2 : 0.0;
    const std::vector<float> xs = Boundaries(screen, true);
    ASSERT_EQ(xs.size(), 1u) << centre;
    EXPECT_NEAR(xs[0], (area.left - ox / scale + 7.5 / scale + margins.left) * 96, 1) << centre;
    // The title and header lines run across the chart too; the page boundary is among them.
    const float y = float((area.top + 10.0 / scale + margins.top) * 96);
    EXPECT_TRUE(std::ranges::any_of(Boundaries(screen, false), [y](float at) { return std::abs(at - y) < 1; })) << centre;
  }
}

TEST_F(PageLinesTest, OnlyTheScreenShowsThem) {
  struct Case {
    const char* what;
    bool metafile, printing, preview, shown;
  };
  const Case cases[] = {
      {"screen", false, false, false, true},
      {"metafile", true, false, false, false},
      {"printing", false, true, false, false},
      {"preview", false, false, true, false},
  };
  for (const Case& c : cases) {
    CViewInfo vi;
    vi.SetDCMetafile(c.metafile, false);
    vi.SetPrinting(c.printing);
    vi.SetPreviewMode(c.preview);
    EXPECT_EQ(!Dotted(vi).empty(), c.shown) << c.what;
  }
  // Switched off in the project, the master-page view still shows them.
  SetStyle<CProjectStyle>(static_cast<XProject*>(project.get()), XP_PROJECT, CProjectStyle::M_SHOW_PAGE_LINES,
                          [](CProjectStyle& style) { style.showPageLines = 0; });
  CViewInfo screen;
  EXPECT_TRUE(Dotted(screen).empty());
  screen.SetMasterPageOnly(true);
  EXPECT_FALSE(Dotted(screen).empty());
}

TEST_F(PageLinesTest, AMetafileNeverCarriesThem) {
  // A dotted line of its own shows that the metafile keeps dashes.
  CRecordedDrawing dotted([](Gdiplus::Graphics& g) {
    Gdiplus::Pen pen(Gdiplus::Color(0xFF000000), 0);
    pen.SetDashStyle(Gdiplus::DashStyleDot);
    g.DrawLine(&pen, 0.0f, 0.0f, 1.0f, 0.0f);
  });
  ASSERT_GT(DashedPens(dotted.emf), 0u);
  // Recorded with the context of a screen, or exported.
  CViewInfo screen;
  CRecordedDrawing drawn([&](Gdiplus::Graphics& g) {
    built->InitGraphics(g, nullptr, &screen);
    built->Render(&g, &screen);
  });
  EXPECT_EQ(DashedPens(drawn.emf), 0u);
  HENHMETAFILE emf = built->RenderToMetaFile(true, false);
  ASSERT_NE(emf, nullptr);
  EXPECT_EQ(DashedPens(emf->bytes), 0u);
  DeleteEnhMetaFile(emf);
  EXPECT_FALSE(Dotted(screen).empty());  // the screen shows them
}

// Drawn through GDI the lines end at the view's window; a chart over 100 inches wide draws them
// with GDI+, whole.
TEST_F(PageLinesTest, AChartOver100InchesWideIsNotClippedToTheWindow) {
  class CWindowView : public CZTView {
  public:
    CRect GetClientRect() const override { return CRect(0, 0, 100, 100); }
  } view;
  for (double width : {5.0, 120.0}) {
    built->SetSize(CDSize(width, 5.0));
    CViewInfo vi(&view);
    float reach = 0;
    for (const auto& points : Dotted(vi))
      for (const Gdiplus::PointF& p : points) reach = std::max({reach, p.X, p.Y});
    if (width < 100) EXPECT_LE(reach, 102.5f);
    else EXPECT_GT(reach, 400.0f);
  }
}

}  // namespace
