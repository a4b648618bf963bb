#pragma once
// One straight piece of the lines that join a box to the boxes below it. The layout makers make
// and shape the pieces through nsLayout::ISegment; the piece draws the engine connector it stands
// for, with the conditional line style of its position where the pieces around it agree. It reads
// and sets the connector through its box's position, which makes the connector object only when
// something asks for the piece's object.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "VLZtxx/ConnectorLine.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/chart/CZTElement.h"
#include "ZTChart/elements/lines/LineRendering.h"
#include "ZTChart/layout/ISegment.h"
#include "vlx/XChDrawing.h"
#include "vlx/XPtr.h"

// The segment interface comes first, so that the piece's small members fill the room the
// element leaves at its end and a piece is 104 bytes.
class ZTCHART_API CZTConnectorSegment final : public nsLayout::ISegment, public CZTElement {
  friend class CZTConnector;

public:
  // Flag bits.
  static constexpr int kAutoHide = 0x1;
  static constexpr int kHidden = 0x2;
  static constexpr int kNoEndArrow = 0x4;
  static constexpr int kNoStartArrow = 0x8;
  // The cap of an end that no other piece joins; such an end reaches over by half the width.
  static constexpr int kDefaultCap = 256;

  // The connector is the line of the kind of the box's position.
  CZTConnectorSegment(IElementChart* chart, const class CZTGroupBox* box = nullptr, int kind = 0);

  // The element
  int GetType() const override { return eztConnectorSegment; }
  vlx::XObj* GetXObj() const override;
  // Whether the piece is one of the connector, without making the piece's own.
  bool IsPieceOf(XChConnector* connector) const;
  bool GetSelInfo(CSelectionInfo& info) override;
  bool PtIn(const CDPoint& point, CViewInfo* vi) override;
  bool InRect(const CDRect& rect, CViewInfo* vi) override;
  // 1 on the start handle, 5 on the end handle of a selected piece.
  int PtInSelector(const CDPoint& point, CViewInfo* vi) override;
  CElHitTestInfo* CreateElHitTestInfo(const CDPoint& point, EHitTestType type, CViewInfo* vi) override;
  // Pieces draw only through their connector.
  void Render(Gdiplus::Graphics*, CViewInfo*) const override {}
  CDRect GetDrawRect() const override;
  // The marks a view sets, which a layout takes off.
  void SetSelect(bool selected) override;
  void SetEditMode(bool editing) override;
  // The same for a line of the width given.
  CDRect GetDrawRect(double lineWidth) const;

  // What a piece is drawn with: its connector's line under its condition, and the line's shadow.
  struct CLook {
    bool drawn = false;
    CLineStyle line;  // without the piece's arrows
    CShadowStyle shadow;
  };
  // The look read of the project, or the one of a piece before it on the same line when neither
  // has a conditional style.
  void GetLook(CLook& look, const CZTConnectorSegment* before, const CLook& lookBefore) const;
  void Render(Gdiplus::Graphics* g, CViewInfo* vi, ERender render, const CLook& look) const;
  void Offset(const CDPoint& by);
  bool IsHidden() const { return (m_flags & kHidden) != 0; }
  // The connector kind the piece draws, of the position of this box.
  int GetKind() const { return m_kind; }
  const class CZTGroupBox* GetLineBox() const { return m_pLineBox; }
  CDPoint GetStartPoint() const { return m_start; }
  CDPoint GetEndPoint() const { return m_end; }
  int GetFlags() const { return m_flags & kFlagBits; }
  // The connector's line with the conditional style over it, and the arrows this piece shows.
  void GetLineStyle(CLineStyle& style) const;
  void GetLineShadow(CShadowStyle& shadow) const;
  double GetLineWidth() const;
  // Whether the other piece's line has this one's width: the same connector under the same condition.
  bool HasLineWidthOf(const CZTConnectorSegment& other) const;
  // The conditional style of a piece without one (mask 0, every member as made), and whether a
  // style is exactly that; most pieces and positions have none, which is kept without a record.
  static const CLineStyle& NoCondition();
  static bool IsNoCondition(const CLineStyle& style);

  // nsLayout::ISegment
  ISegment* PrevSegment() const override { return m_pPrev; }
  void PrevSegment(ISegment* prev) override;
  void Segment(double x1, double y1, double x2, double y2) override;
  void Start(double& x, double& y) const override;
  void End(double& x, double& y) const override;
  void StartCap(int cap) override { setBit(kOwnStartCap, cap != kDefaultCap); }
  void EndCap(int cap) override { setBit(kOwnEndCap, cap != kDefaultCap); }
  void AutoHide(bool on) override;
  bool AutoHide() const override { return (m_flags & kAutoHide) != 0; }
  void AutoSArw(bool on) override;
  void AutoEArw(bool on) override;
  void SetFlags(int flags, bool on) override;
  void LineCond(nsLayout::IContour* contour, ISegment* segment) override;
  void NextCond(nsLayout::IContour* contour, ISegment* segment) override;

private:
  // Connector m_kind of the position of m_pLineBox.
  vlx::CConnectorLine line() const;
  bool sameLine(const CZTConnectorSegment& other) const { return linePosition() == other.linePosition() && m_kind == other.m_kind; }
  XChPosition* linePosition() const;
  // The connector's line with the conditional style over it, before the arrows.
  void getLine(CLineStyle& style) const;
  void takeArrows(CLineStyle& style) const;
  // The conditional style a contour's position or another piece gives.
  const CLineStyle& conditionFrom(nsLayout::IContour* contour, ISegment* segment) const;
  const CLineStyle& condition() const;
  void setCondition(const CLineStyle& condition);
  // Tells the chart that the piece moved or changed its width.
  void linesChanged() const;
  // Moves the piece without telling the chart.
  void shift(const CDPoint& by);

  // What few pieces have: the connector once something asks for the piece's object, and a
  // conditional style.
  struct CRare {
    XPtr<XChConnector> connector;
    std::optional<CLineStyle> condition;
  };
  CRare& rare() const;
  // Drops the record once it holds nothing.
  void dropRareIfEmpty() const;
  bool hasCondition() const { return m_rare && m_rare->condition; }

  // A box has a few pieces, and a chart many boxes: the flags are the four bits above, and the
  // drawing asks of a cap only whether it is the default one, which two more bits deny.
  static constexpr int kFlagBits = kAutoHide | kHidden | kNoEndArrow | kNoStartArrow;
  static constexpr int kOwnStartCap = 0x10;
  static constexpr int kOwnEndCap = 0x20;
  void setBit(int bits, bool on) { m_flags = uint8_t(on ? (m_flags | bits) : (m_flags & ~bits)); }
  uint8_t m_flags = 0;
  int m_kind;
  CZTConnectorSegment* m_pPrev = nullptr;
  mutable std::unique_ptr<CRare> m_rare;  // null: no connector asked for and no condition
  const class CZTGroupBox* m_pLineBox;
  // The width read under the chart's input stamp (CChartStamps::Input), for the extents walks
  // of the layout and the hit tests after it.
  mutable unsigned m_lineWidthStamp = 0;
  // The layout input stamp (CChartStamps::LayoutInput) the connector was found under.
  unsigned m_lineStamp = 0;
  CDPoint m_start;
  CDPoint m_end;
  mutable double m_lineWidth = 0;
  // The chart's input stamp, 0 without a chart; whether the width was read under it.
  unsigned inputStamp() const;
  bool keepsWidthUnder(unsigned stamp) const { return stamp && m_lineWidthStamp == stamp; }
};

// The pieces of one box's connectors, in the order the makers made them.
class ZTCHART_API CZTConnector {
public:
  CZTConnector() = default;
  CZTConnector(const CZTConnector&) = delete;
  CZTConnector& operator=(const CZTConnector&) = delete;
  ~CZTConnector();

  // The box that holds the connector passes itself, so that a box does not keep its own address
  // twice. A piece of connector n of the position behind the contour (of the own box without one).
  nsLayout::ISegment* NewSegment(class CZTGroupBox* own, nsLayout::IContour* contour, int n);
  // The next piece of the layout before, kept as it is, when it was one of connector n toward the
  // contour's box under the same layout input; null otherwise.
  nsLayout::ISegment* KeptSegment(class CZTGroupBox* own, nsLayout::IContour* contour, int n);
  int SegmentCount() const { return int(m_nSegments); }
  nsLayout::ISegment* SegmentAt(int index) const;
  CZTConnectorSegment* GetAt(int index) const { return m_pieces[size_t(index)]; }
  static void SetSArw(const class CZTGroupBox& own, int n, bool on);
  static void SetEArw(const class CZTGroupBox& own, int n, bool on);
  // Shadows first, then the lines, so that no shadow covers a line.
  void Render(Gdiplus::Graphics* g, CViewInfo* vi) const;
  CDRect GetDrawRect(bool includeHidden) const;
  void Offset(const CDPoint& by);
  // The pieces go; the next layout makes them again out of the same objects where it makes the
  // same pieces in the same order.
  void Clear();

private:
  // The next piece of the layout before as a new piece of connector n of the box, when it was one
  // of the same under the same layout input; null otherwise.
  CZTConnectorSegment* remake(class CZTGroupBox* box, int n, unsigned stamp);
  // Adds a piece of this layout after the others.
  void add(CZTConnectorSegment* segment);
  std::span<CZTConnectorSegment* const> segments() const { return {m_pieces.data(), m_nSegments}; }

  // One list holds the pieces of this layout, owned, first (an entry may be null), and the pieces
  // of the layout before that are still to be made again in order, owned, from m_nextSpare on:
  // each piece taken moves down to the end of this layout's, so the list needs no second block.
  std::vector<CZTConnectorSegment*> m_pieces;
  uint32_t m_nSegments = 0;
  uint32_t m_nextSpare = 0;
  // The box of the last piece made toward another contour, which the pieces that follow mostly
  // go to as well, while the layout input stays (CChartStamps::LayoutInput); the stamp beside the
  // index, so that every box's connector has no hole.
  unsigned m_lastStamp = 0;
  class CZTGroupBox* m_pLastBox = nullptr;
};
