#include <gtest/gtest.h>

#include <cmath>

#include "tests/elements/boxes/RingPosition.h"
#include "tests/support/ElementFixture.h"
#include "tests/support/SpyDevice.h"
#include "VLZtxx/records/CLineStyle.h"
#include "ZTChart/elements/chart/CLayoutInfo.h"
#include "ZTChart/elements/chart/ChartLayoutCache.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CViewUpdateInfo.h"
#include "ZTChart/elements/chart/HitTestInfo.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/Graphics.h"
#include "vlx/XUpdator.h"

namespace elements {
namespace {

class ConnectorSegmentTest : public ElementTest {
protected:
  ConnectorSegmentTest() {
    boss = Add(root, "Boss");
    worker = Add(boss, "Worker");
    built.Init(nullptr, nullptr);
    box = BoxOf(built, worker);
  }

  // A piece of the worker's first connector from (1, 1) to (1, 2).
  CZTConnectorSegment* Piece() {
    XPtr<XIterator> connectors;
    worker->EnumConnectors(&connectors);
    XPtr<vlx::XObj> first;
    if (connectors) connectors->GetNext(&first);
    XPtr<XChConnector> connector(first.get());
    auto* segment = static_cast<CZTConnectorSegment*>(box->NewSegment(nullptr, connector ? connector->GetId() : 0));
    segment->Segment(1, 1, 1, 2);
    return segment;
  }

  // Sets fields of the connector's line through the project's set-property command.
  void SetLine(XChConnector* connector, LONG members, const CLineStyle& values) {
    XPtr<XProperty> line;
    ASSERT_TRUE(XCreateProp(&line, XP_LINE));
    static_cast<CLineStyle&>(dynamic_cast<CLineStyle&>(*line)) = values;
    line->SetMembers(members);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(line.get()), static_cast<vlx::XObj*>(connector)));
  }

  XChPosition* boss = nullptr;
  XChPosition* worker = nullptr;
  CZTChart built{subChart.get()};
  CZTBox* box = nullptr;
};

TEST_F(ConnectorSegmentTest, MakersMakeAndShapePiecesThroughTheBox) {
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->SegmentCount(), 0);
  CZTConnectorSegment* piece = Piece();
  ASSERT_NE(piece->GetXObj(), nullptr);
  EXPECT_EQ(box->SegmentCount(), 1);
  EXPECT_EQ(box->SegmentAt(0), piece);
  EXPECT_EQ(box->SegmentAt(1), nullptr);
  EXPECT_EQ(piece->GetType(), eztConnectorSegment);
  double x = 0, y = 0;
  piece->End(x, y);
  EXPECT_EQ(CDPoint(x, y), CDPoint(1, 2));
  piece->Offset(CDPoint(0.5, 0));
  piece->Start(x, y);
  EXPECT_EQ(CDPoint(x, y), CDPoint(1.5, 1));
  const CDRect drawn = box->GetConnector().GetDrawRect(false);
  EXPECT_NEAR(drawn.left, 1.5 - piece->GetLineWidth(), 1e-12);
  piece->SetFlags(CZTConnectorSegment::kHidden, true);
  EXPECT_EQ(box->GetConnector().GetDrawRect(false), CDRect());
  EXPECT_EQ(box->GetConnector().GetDrawRect(true), drawn);
}

// The next layout makes its pieces out of the last one's, in their order, where it makes the same
// ones: a piece made anew in between goes before the pieces still waiting, and those that wait to
// the end go with the layout after.
TEST_F(ConnectorSegmentTest, ALayoutRemakesTheLastOnesPiecesInOrderAroundNewOnes) {
  ASSERT_NE(box, nullptr);
  // Pieces are made again only within a layout.
  const CChartLayoutCache::CPass pass = built.GetLayoutCache().BeginPass();
  CZTConnector& connector = box->GetConnector();
  const int line = 1, other = 2;
  const auto make = [&](int kind) { return static_cast<CZTConnectorSegment*>(box->NewSegment(nullptr, kind)); };
  const auto pieces = [&] {
    std::vector<CZTConnectorSegment*> all;
    for (int i = 0; i < connector.SegmentCount(); ++i) all.push_back(connector.GetAt(i));
    return all;
  };
  CZTConnectorSegment* first = make(line);
  CZTConnectorSegment* second = make(line);
  connector.Clear();
  EXPECT_EQ(connector.SegmentCount(), 0);
  CZTConnectorSegment* made = make(other);
  EXPECT_NE(made, first);
  EXPECT_EQ(make(line), first);
  EXPECT_EQ(make(line), second);
  EXPECT_EQ(pieces(), (std::vector{made, first, second}));
  // The next waiting piece is of another line: one is made anew before it, which it then gives.
  connector.Clear();
  CZTConnectorSegment* again = make(line);
  EXPECT_NE(again, first);
  EXPECT_EQ(make(other), made);
  EXPECT_EQ(pieces(), (std::vector{again, made}));
  connector.Clear();
  EXPECT_EQ(make(line), again);
  EXPECT_EQ(connector.SegmentCount(), 1);
}

// The chart keeps each line's width from layout to layout; a line made wider in a step of the
// project shows once the chart hears of the step, as a view tells it, and so in hit tests.
TEST_F(ConnectorSegmentTest, ALineMadeWiderShowsInTheNextLayout) {
  CLayoutInfo full(CLayoutInfo::kBoxes);
  built.Layout(&full);
  const CDRect before = built.GetConnectorsRect(false);
  CZTBox* owner = BoxOf(built, boss);
  ASSERT_GT(owner->SegmentCount(), 0);
  XPtr<XChConnector> line(static_cast<CZTConnectorSegment*>(owner->SegmentAt(0))->GetXObj());
  ASSERT_NE(line, nullptr);
  CLineStyle wide;
  wide.width = 0.5;
  project->BeginUpdate(0, 0, true);
  SetLine(line.get(), CLineStyle::M_WIDTH, wide);
  XUpdator* notice = project->CommitUpdate();
  ASSERT_TRUE(notice);
  CViewUpdateInfo info(&built, notice);
  built.Reconstruct(info);
  notice->Clear();
  EXPECT_GT(built.GetConnectorsRect(false).Width(), before.Width() + 0.5);
  built.Layout(&full);
  EXPECT_GT(built.GetConnectorsRect(false).Width(), before.Width() + 0.5);
  // Beside the middle of the piece, within half the new width; the notice may have built the boxes anew.
  owner = BoxOf(built, boss);
  ASSERT_GT(owner->SegmentCount(), 0);
  auto* piece = static_cast<CZTConnectorSegment*>(owner->SegmentAt(0));
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  piece->Start(x1, y1);
  piece->End(x2, y2);
  const bool upright = std::abs(x2 - x1) < 1e-9;
  const CDPoint beside((x1 + x2) / 2 + (upright ? 0.24 : 0.0), (y1 + y2) / 2 + (upright ? 0.0 : 0.24));
  EXPECT_TRUE(piece->PtIn(beside, nullptr));
}

// The walks over the pieces take a piece's kept width only while the chart's input stays: once
// the chart forgets it, as a notice makes it, a line made wider shows before any layout.
TEST_F(ConnectorSegmentTest, TheWalksTakeAKeptWidthOnlyWhileTheInputStays) {
  CLayoutInfo full(CLayoutInfo::kBoxes);
  built.Layout(&full);
  CZTBox* owner = BoxOf(built, boss);
  ASSERT_GT(owner->SegmentCount(), 0);
  const CDRect before = owner->GetConnector().GetDrawRect(false);
  XPtr<XChConnector> line(static_cast<CZTConnectorSegment*>(owner->SegmentAt(0))->GetXObj());
  ASSERT_NE(line, nullptr);
  CLineStyle wide;
  wide.width = 0.5;
  SetLine(line.get(), CLineStyle::M_WIDTH, wide);
  built.GetLayoutCache().ForgetLayoutInput();
  EXPECT_GT(owner->GetConnector().GetDrawRect(false).Width(), before.Width() + 0.5);
}

TEST_F(ConnectorSegmentTest, HitsWithinHalfTheWidthAndTheTolerance) {
  CZTConnectorSegment* piece = Piece();
  const double half = piece->GetLineWidth() / 2;
  EXPECT_TRUE(piece->PtIn(CDPoint(1 + half * 0.9, 1.5), nullptr));
  EXPECT_FALSE(piece->PtIn(CDPoint(1 + half * 1.1, 1.5), nullptr));
  EXPECT_FALSE(piece->PtIn(CDPoint(1, 2 + half * 1.1), nullptr));
  // The three-pixel tolerance; without a view the pixels are the screen's.
  CViewInfo vi(1.0, nullptr);
  const double pixel = 1.0 / CZTChart::GetDCResolution().cx;
  EXPECT_TRUE(piece->PtIn(CDPoint(1 + half + 2.9 * pixel, 1.5), &vi));
  EXPECT_FALSE(piece->PtIn(CDPoint(1 + half + 3.1 * pixel, 1.5), &vi));
  piece->Segment(1, 1, 1, 1);
  EXPECT_FALSE(piece->PtIn(CDPoint(1, 1), &vi));
}

TEST_F(ConnectorSegmentTest, HandlesOfASelectedPiece) {
  CZTConnectorSegment* piece = Piece();
  CViewInfo vi(1.0, nullptr);
  EXPECT_EQ(piece->PtInSelector(CDPoint(1, 1), &vi), 0);
  piece->SetSelect(true);
  EXPECT_EQ(piece->PtInSelector(CDPoint(1, 1), &vi), 1);
  piece->Segment(1, 1, 1, 20);
  EXPECT_EQ(piece->PtInSelector(CDPoint(1, 20 - 2.5 / CZTChart::GetDCResolution().cy), &vi), 5);
  EXPECT_EQ(piece->PtInSelector(CDPoint(1, 10), &vi), 0);
  EXPECT_EQ(piece->PtInSelector(CDPoint(1, 1), nullptr), 0);
  CSelectionInfo info;
  EXPECT_TRUE(piece->GetSelInfo(info));
  EXPECT_EQ(info.GetKind(), CSelectionInfo::kLine);
  EXPECT_EQ(info.GetRect(), CDRect(1, 1, 1, 20));
  EXPECT_TRUE(piece->InRect(CDRect(0, 0, 2, 21), &vi));
  EXPECT_FALSE(piece->InRect(CDRect(0, 0, 2, 20), &vi));
}

TEST_F(ConnectorSegmentTest, EndArrowOnlyOnPiecesThatMayShowIt) {
  CZTConnectorSegment* piece = Piece();
  piece->AutoEArw(true);
  CLineStyle arrows;
  arrows.startArrow.arrowKind = arrows.endArrow.arrowKind = 1;
  SetLine(dynamic_cast<XChConnector*>(piece->GetXObj()), CLineStyle::M_START_ARROW | CLineStyle::M_END_ARROW, arrows);
  CLineStyle style;
  piece->GetLineStyle(style);
  EXPECT_NE(style.endArrow.arrowKind, 0);
  EXPECT_EQ(style.startArrow.arrowKind, 0);
  piece->SetFlags(CZTConnectorSegment::kNoEndArrow, true);
  piece->GetLineStyle(style);
  EXPECT_EQ(style.endArrow.arrowKind, 0);
}

TEST_F(ConnectorSegmentTest, NoLineAndHiddenConnectorsDrawNothing) {
  CZTConnectorSegment* piece = Piece();
  XChConnector* connector = dynamic_cast<XChConnector*>(piece->GetXObj());
  CSpyDevice device;
  Gdiplus::Graphics g(&device);
  g.SetPageUnit(Gdiplus::UnitInch);
  box->GetConnector().Render(&g, nullptr);
  EXPECT_FALSE(device.ops.empty());

  device.ops.clear();
  piece->AutoHide(true);
  EXPECT_TRUE(piece->AutoHide());
  box->GetConnector().Render(&g, nullptr);
  EXPECT_TRUE(device.ops.empty());  // hidden lines are not shown
  piece->AutoHide(false);

  CLineStyle none;
  none.style = LINE_NONE;
  SetLine(connector, CLineStyle::M_STYLE, none);
  CLineStyle effective;
  piece->GetLineStyle(effective);
  ASSERT_EQ(effective.style, LINE_NONE);
  box->GetConnector().Render(&g, nullptr);
  EXPECT_TRUE(device.ops.empty());
}

TEST_F(ConnectorSegmentTest, DashedConnectorInAMetafileKeepsAGeometricGdiPen) {
  CZTConnectorSegment* piece = Piece();
  CLineStyle dashed;
  dashed.style = LINE_DASHED;
  dashed.width = 0.03;
  SetLine(dynamic_cast<XChConnector*>(piece->GetXObj()), CLineStyle::M_STYLE | CLineStyle::M_WIDTH, dashed);
  CEmfRecorder recorder(CEmfRecorder::ScreenReference());
  {
    Gdiplus::Graphics g(&recorder);
    built.InitGraphics(g, nullptr, nullptr);
    CViewInfo vi(1.0, nullptr);
    vi.SetDCMetafile(true, false);
    box->GetConnector().Render(&g, &vi);
  }
  const std::vector<uint8_t> emf = recorder.Finish();
  const auto u32 = [&](size_t at) { return uint32_t(emf[at]) | uint32_t(emf[at + 1]) << 8 | uint32_t(emf[at + 2]) << 16 | uint32_t(emf[at + 3]) << 24; };
  std::vector<uint32_t> penStyles;
  for (size_t at = 0; at + 8 <= emf.size();) {
    const uint32_t type = u32(at), size = u32(at + 4);
    if (size < 8 || at + size > emf.size()) break;
    if (type == 95 /* EXTCREATEPEN */) penStyles.push_back(u32(at + 28));
    at += size;
  }
  ASSERT_FALSE(penStyles.empty());
  for (uint32_t style : penStyles) {
    EXPECT_EQ(style & 0xF0000, 0x10000u);  // geometric
    EXPECT_NE(style & 0xF, 0u);            // with dashes
  }
}

// A position of the project whose chart rules give its connectors a line of their own.
class CRuledPosition : public CRingPosition {
public:
  CRuledPosition(XChPosition* real, const CLineStyle& ruled) : CRingPosition(real, 0), m_ruled(ruled) {}
  bool GetClampingLine(CLineStyle& style) override {
    style = m_ruled;
    return true;
  }

private:
  CLineStyle m_ruled;
};

TEST_F(ConnectorSegmentTest, APieceDrawsTheRuledLineWhileThePiecesAroundItAgree) {
  CZTConnectorSegment* piece = Piece();
  CLineStyle own;
  own.color = 0x00FF00;
  own.width = 0.01;
  SetLine(dynamic_cast<XChConnector*>(piece->GetXObj()), CLineStyle::M_COLOR | CLineStyle::M_WIDTH, own);
  CLineStyle rule(CLineStyle::M_COLOR | CLineStyle::M_WIDTH);
  rule.color = 0x0000FF;
  rule.width = 0.05;
  XPtr<CRuledPosition> ruledPosition(new CRuledPosition(worker, rule));
  CZTBox ruled(&built, nullptr, ruledPosition.get(), 2);
  CZTBox plain(&built, nullptr, boss, 1);
  CLineStyle line;

  piece->LineCond(&ruled, nullptr);
  piece->GetLineStyle(line);
  EXPECT_EQ(line.color, 0x0000FFu);
  EXPECT_DOUBLE_EQ(piece->GetLineWidth(), 0.05);
  // The next piece takes the condition of the one before it.
  CZTConnectorSegment* next = Piece();
  next->LineCond(nullptr, piece);
  next->GetLineStyle(line);
  EXPECT_EQ(line.color, 0x0000FFu);
  EXPECT_TRUE(next->HasLineWidthOf(*piece));
  // Towards a box without the rule the piece drops it and draws its connector's own line.
  piece->NextCond(&plain, nullptr);
  piece->GetLineStyle(line);
  EXPECT_EQ(line.color, 0x00FF00u);
  EXPECT_DOUBLE_EQ(piece->GetLineWidth(), 0.01);
  EXPECT_FALSE(next->HasLineWidthOf(*piece));
  // A piece that agrees with the box keeps the rule.
  next->NextCond(&ruled, nullptr);
  EXPECT_DOUBLE_EQ(next->GetLineWidth(), 0.05);
}

}  // namespace
}  // namespace elements
