// Dotted-line reports: the ring of a position's further places, the texts naming the further
// managers, the room their list takes in the box, and the list or its symbol as drawn.
#include <gtest/gtest.h>

#include "tests/support/ChartLayoutFixture.h"
#include "tests/support/FrameDrawingFixture.h"
#include "tests/support/PngDrawing.h"
#include "tests/support/RecordedDrawing.h"
#include "RingPosition.h"
#include "VLZtxx/records/CChartStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CViewInfo.h"

using namespace elements;

namespace {

constexpr DWORD kIntermediate = 0x20, kDottedRing = 0x80;

std::u16string Joined(const std::vector<CString>& texts) {
  std::u16string all;
  for (const CString& text : texts) all += (all.empty() ? u"" : u"|") + std::u16string(text.GetString());
  return all;
}

class DottedLineReportTest : public ChartLayoutFixture {
protected:
  // person heads a, b and c; x reports to a, and through its ring also to b, to c through an
  // intermediate place, and to the top of the chart.
  DottedLineReportTest() : person2(NewField(u"Person", efsName)) {
    a = Add(person, "a");
    b = Add(person, "b");
    c = Add(person, "c");
    x = Add(a, "x");
    xb = Add(b, "xb");
    xc = Add(c, "xc");
    xr = Add(root, "xr");
    Fill({person, a, b, c, x, xb, xc, xr});
    const std::pair<XChPosition*, const char16_t*> kNames[] = {{a, u"Arno"}, {b, u"Bea"}, {c, u"Cyril"}, {x, u"Xena"}};
    for (auto [box, text] : kNames) SetValue(box, name, text);
    SetValue(b, title, u"Sales");
    SetValue(b, person2, u"Bea Yates");
    ring = {Ringed(x, kDottedRing), Ringed(xb, kDottedRing), Ringed(xc, kIntermediate | kDottedRing),
            Ringed(xr, kDottedRing)};
    for (size_t i = 0; i < ring.size(); ++i) ring[i]->SetNext(ring[(i + 1) % ring.size()].get());
  }
  ~DottedLineReportTest() override {
    for (const auto& place : ring) place->SetNext(nullptr);
  }
  static XPtr<CRingPosition> Ringed(XChPosition* real, DWORD flags) {
    return XPtr<CRingPosition>(new CRingPosition(real, flags));
  }
  // The report style and the two label fields (-1 none) of the chart.
  void ShowReports(CChartStyle::DottedReportType report, LONG first = -1, LONG second = -1) {
    auto fieldObject = [&](LONG id) {
      XPtr<XChFieldDef> def;
      if (id >= 0) project->GetFieldDef(id, &def);
      return XPtr<vlx::XObj>(def.get());
    };
    SetStyle<CChartStyle>(chart.get(), XP_CHART, CChartStyle::M_DOTTED_REPORT | CChartStyle::M_DOTTED_FIELDS,
                          [&](CChartStyle& style) {
                            style.dottedReport = report;
                            style.dottedField1 = fieldObject(first);
                            style.dottedField2 = fieldObject(second);
                          });
    built = std::make_unique<CZTChart>(subChart);
    built->Init(nullptr, nullptr);
  }
  // A box of the chart for the position, sized from its content.
  std::unique_ptr<CZTBox> Sized(XChPosition* position) {
    auto box = std::make_unique<CZTBox>(built.get(), nullptr, position, 2);
    box->Layout(nullptr);
    return box;
  }
  std::u16string RingNames(CZTBox& box) {
    std::u16string out;
    for (int n = 0;; ++n) {
      XPtr<XChPosition> next = box.GetNextDottedPosition(n);
      if (!next) return out;
      const std::string& named = names[next->GetId()];
      out += (out.empty() ? u"" : u" ") + std::u16string(named.begin(), named.end());
    }
  }
  static CRecordedDrawing Draw(CZTBox& box, bool metafile) {
    return CRecordedDrawing([&](Gdiplus::Graphics& g) {
      CViewInfo vi;
      vi.SetRenderChildren(false);
      vi.SetDCMetafile(metafile, false);
      box.Render(&g, &vi);
      EXPECT_FALSE(vi.IsDrawFailed());
    });
  }

  LONG person2;
  XChPosition *a, *b, *c, *x, *xb, *xc, *xr;
  std::vector<XPtr<CRingPosition>> ring;  // x, xb, xc, xr
};

TEST_F(DottedLineReportTest, TheRingSkipsIntermediatePlacesAndEndsAtItsStart) {
  ShowReports(CChartStyle::DOTTED_IN_BOX, name);
  const auto box = Sized(ring[0].get());
  EXPECT_TRUE(box->IsDotReport());
  EXPECT_EQ(box->GetAllDottedCount(), 2);
  EXPECT_EQ(RingNames(*box), u"xb xr");
  // Each place of the ring sees the others, its own start last.
  EXPECT_EQ(RingNames(*Sized(ring[1].get())), u"xr x");
  // The intermediate place and a box outside every ring are no dotted-line reporters.
  EXPECT_FALSE(Sized(ring[2].get())->IsDotReport());
  const auto plain = Sized(a);
  EXPECT_FALSE(plain->IsDotReport());
  EXPECT_EQ(plain->GetAllDottedCount(), 0);
  EXPECT_EQ(plain->GetNextDottedPosition(0), nullptr);
}

TEST_F(DottedLineReportTest, EachFurtherManagerIsNamedByTheChartsLabelFields) {
  struct Case {
    LONG first, second;
    std::u16string texts;  // of x's further managers: b, and none at the top of the chart
  };
  const Case cases[] = {{name, -1, u"Bea|Report to Root"},
                        {name, title, u"Bea, Sales|Report to Root"},
                        {-1, title, u"Sales|Report to Root"},
                        // Without label fields, the manager's person-name field.
                        {-1, -1, u"Bea Yates|Report to Root"}};
  for (const Case& k : cases) {
    ShowReports(CChartStyle::DOTTED_IN_BOX, k.first, k.second);
    std::vector<CString> texts;
    Sized(ring[0].get())->GetAllDottedPositions(texts);
    EXPECT_EQ(Joined(texts), k.texts) << k.first << " " << k.second;
  }
}

TEST_F(DottedLineReportTest, TheListAreaHoldsTheTitleAndALineOfAtLeastATenthPerManager) {
  // Two-point text is lower than a tenth of an inch: every line counts a tenth.
  SetStyle<CTextStyle>(chart.get(), XP_TEXT, CTextStyle::M_HEIGHT, [](CTextStyle& style) { style.font.lfHeight = -2; });
  ShowReports(CChartStyle::DOTTED_IN_BOX, name);
  const auto box = Sized(ring[0].get());
  const CDSize area = box->GetDottedLineAreaSize();
  EXPECT_NEAR(area.cy, 0.3 + 1.0 / 18, 1e-9);
  EXPECT_NEAR(built->GetDotReportHeaderHeight(), 0.1, 1e-9);
  CTextStyle bold(0x3FF);
  chart->GetTextStyle(bold);
  bold.font.lfWeight = 700;
  EXPECT_GE(area.cx, CZTChart::GetTextSize(CString(u"Also reports to:"), bold, 0.0).cx + 0.15 - 1e-9);
  // The box grows by the area, less the bottom margin the area takes over, and holds the list.
  EXPECT_GT(box->GetAdjustedSize().cy - Sized(x)->GetAdjustedSize().cy, area.cy - 1.0 / 36);
  EXPECT_LE(box->GetDotReportRect(nullptr, nullptr).bottom, box->GetRect(false).bottom);

  // Shown as a symbol, or in a box without further managers, there is no area.
  for (auto [report, position] :
       {std::pair<CChartStyle::DottedReportType, XChPosition*>{CChartStyle::DOTTED_CALLOUT, ring[0].get()},
        {CChartStyle::DOTTED_IN_BOX, a}}) {
    ShowReports(report, name);
    EXPECT_EQ(Sized(position)->GetDottedLineAreaSize(), CDSize()) << report;
  }
}

TEST_F(DottedLineReportTest, TheListIsDrawnInsideTheBoxBelowItsContent) {
  ShowReports(CChartStyle::DOTTED_IN_BOX, name);
  const auto box = Sized(ring[0].get());
  const CDRect rect = box->GetRect(false);
  const CDRect entries = box->GetDotReportRect(nullptr, nullptr);
  const CRecordedDrawing drawing = Draw(*box, true);
  // The title, then each manager on a line of its own below it, all inside the box.
  std::vector<std::pair<std::u16string, double>> lines;
  for (const auto& t : drawing.texts) {
    const double cx = (t.bounds.left + t.bounds.right) / 2.0 / 96, cy = (t.bounds.top + t.bounds.bottom) / 2.0 / 96;
    EXPECT_TRUE(cx >= rect.left && cx <= rect.right && cy >= rect.top && cy <= rect.bottom);
    if (lines.empty() || std::abs(lines.back().second - cy) > 0.02) lines.emplace_back(u"", cy);
    lines.back().first += t.text;
  }
  ASSERT_GE(lines.size(), 3u);
  const size_t n = lines.size();
  EXPECT_EQ(lines[n - 3].first, u"Also reports to:");
  EXPECT_EQ(lines[n - 2].first, u"Bea");
  EXPECT_EQ(lines[n - 1].first, u"Report to Root");
  EXPECT_LT(lines[n - 3].second, entries.top);
  EXPECT_GE(lines[n - 2].second, entries.top);
  EXPECT_LE(lines[n - 1].second, entries.bottom);
}

// In a picture the list's lines carry ink below the content and nowhere outside the box.
TEST_F(DottedLineReportTest, ThePictureShowsTheListInsideTheBox) {
  ShowReports(CChartStyle::DOTTED_IN_BOX, name);
  const auto box = Sized(ring[0].get());
  const CDRect entries = box->GetDotReportRect(nullptr, nullptr), rect = box->GetRect(false);
  const QImage png = PngOf(int(rect.right * 96) + 40, int(rect.bottom * 96) + 40, [&](Gdiplus::Graphics& g) {
    CViewInfo vi;
    vi.SetRenderChildren(false);
    box->Render(&g, &vi);
  });
  ASSERT_FALSE(png.isNull());
  auto inkIn = [&](double left, double top, double right, double bottom) {
    int ink = 0;
    for (int y = int(top * 96); y < int(bottom * 96); ++y)
      for (int x = int(left * 96); x < int(right * 96); ++x) ink += (png.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    return ink;
  };
  EXPECT_GT(inkIn(entries.left, entries.top, entries.right, entries.bottom), 20);
  EXPECT_EQ(inkIn(rect.right + 0.1, 0, rect.right + 0.4, rect.bottom), 0);
}

// Shown as a symbol, dotted-line reports are for the screen: a metafile of the box is the one of
// a box outside every ring.
TEST_F(DottedLineReportTest, WithoutAListTheBoxExportsAsBefore) {
  ShowReports(CChartStyle::DOTTED_CALLOUT, name);
  auto kindsOf = [&](XChPosition* position) {
    std::vector<uint32_t> kinds;
    for (const auto& record : Draw(*Sized(position), true).records) kinds.push_back(record.type);
    return kinds;
  };
  EXPECT_EQ(kindsOf(ring[0].get()), kindsOf(x));
}

// Without a list the box shows a framed symbol of three dots and an arrowhead, on screen only.
TEST_F(DottedLineReportTest, WithoutAListTheSymbolIsDrawnOnScreenOnly) {
  ShowReports(CChartStyle::DOTTED_CALLOUT, name);
  const auto box = Sized(ring[0].get());
  ASSERT_TRUE(box->IsSymbolRectVisible(nullptr, estDotReport));
  auto symbolOps = [&](bool metafile, size_t& fills, size_t& strokes) {
    CInchSurface s;
    CViewInfo vi;
    vi.SetRenderChildren(false);
    vi.SetDCMetafile(metafile, false);
    box->Render(&s.g, &vi);
    const CDPoint corner = box->GetSymbolPoint(false, estDotReport);
    const CSize size = CZTBox::GetSymbolSize(&vi, estDotReport);
    const Gdiplus::RectF mark(float(corner.x * 96 - size.cx - 1), float(corner.y * 96 - size.cy - 1),
                              float(size.cx + 2), float(size.cy + 2));
    fills = strokes = 0;
    for (size_t i = 0; i < s.spy.ops.size(); ++i) {
      const Gdiplus::RectF r = s.spy.Bounds(i);
      if (!mark.Contains(Gdiplus::PointF(r.X, r.Y)) || !mark.Contains(Gdiplus::PointF(r.GetRight(), r.GetBottom())))
        continue;
      (s.spy.ops[i].stroke ? strokes : fills) += 1;
    }
    EXPECT_EQ(s.spy.depth, 0);
  };
  size_t fills = 0, strokes = 0;
  symbolOps(false, fills, strokes);
  // The frame, three dots and the arrowhead, each filled and outlined.
  EXPECT_EQ(fills, 5u);
  EXPECT_EQ(strokes, 5u);
  symbolOps(true, fills, strokes);
  EXPECT_EQ(fills + strokes, 0u);
}

}  // namespace
