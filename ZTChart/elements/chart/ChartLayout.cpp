// The chart layout: the makers place the boxes, then the page is sized around boxes, lines,
// shadows, free objects and titles, fitted to whole printed pages and centred.
#include <algorithm>
#include <cmath>

#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "elements/chart/ChartRects.h"
#include "ZTChart/layout/DoLayout.h"

namespace {

constexpr double kTolerance = 1e-6;
// The frame keeps a little room beside its border.
constexpr double kFrameRoom = 1.1;
// Margins below this share of the chart are widened to it (all but the top).
constexpr double kMinMarginShare = 0.03;
constexpr double kViewMarginShare = 0.02;
constexpr double kPageOverlap = 1.0 / 6;
// An editing mode of the project: the chart shows only its master page.
constexpr LONG kMasterPageMode = 2;

// The boxes' own sizing, and the chart frame as the chart's drawing style has it.
class CDefaultLayoutServices : public ILayoutServices {
public:
  int CountVisibleLevels(CZTGroupBox& root) override {
    int levels = 0;
    root.CountChildsBox(levels, true, 0);
    return levels;
  }
  void SizeBoxes(CZTGroupBox& root, CLayoutInfo* info) override {
    root.CalcChildrenSizes(info);
    root.PeerColumnSize(info);
    root.AutoAdjustSize(info, false);
    root.AutoAdjustSize(info, true);
  }
  double GetFrameBorderWidth(CZTChart& chart, CShadowStyle& shadow) override {
    const CZTBoxStyle frame(&chart);
    shadow = *frame.BoxShadow();
    return frame.GetBorderWidth();
  }
};

int pagesFor(double length, double page, double overlap) {
  // Margins that leave no page (a damaged or tiny sheet) print everything on one.
  if (page - overlap <= kTolerance) return 1;
  return int(std::ceil((length - overlap) / (page - overlap) - kTolerance));
}

}  // namespace

ILayoutServices& DefaultLayoutServices() {
  static CDefaultLayoutServices services;
  return services;
}

void CZTChart::SetLayoutServices(ILayoutServices* services) {
  m_pLayoutServices = services ? services : &DefaultLayoutServices();
}

// The locals that carry one layout from step to step.
class CChartLayouter {
public:
  CChartLayouter(CZTChart& chart, CLayoutInfo* info) : c(chart), m_pInfo(info) {}

  void Run() {
    reset();
    layOutBoxes();
    sizeToTree();
    addFrame();
    addMinimumMargins();
    applyShift(1);
    const CDSize minimum = minimumPageSize();
    if (c.GetSizeWithMargins().cx < minimum.cx) c.m_size.cx += minimum.cx - c.GetSizeWithMargins().cx;
    const bool removeHF = c.m_attributes.removeHeadersFooters, removeTitle = c.m_attributes.removeTitle;
    c.m_attributes.removeHeadersFooters = c.m_attributes.removeTitle = false;
    reserveTitles(minimum);
    if (m_bHasFree) c.LayoutNonAnchoredWithAdjustment(m_bMP);
    if (c.m_pRootGroupBox) placeTree();
    c.AdjustFreeObject(m_bMP);
    if (c.HasFreeFormBoxes() && c.SetFreeFormBoxPositions()) c.LayoutNonAnchoredObjects(m_bMP);
    nsLayout::FinishLayout(m_pMakers);
    nsLayout::DeleteLayout(m_pMakers);
    m_pMakers = nullptr;
    c.m_attributes.removeHeadersFooters = removeHF;
    c.m_attributes.removeTitle = removeTitle;
    dropTitleSpace();
    addViewMargins();
    removeSpaces();
    c.SetTitlesRects(m_bMP);
    c.SetChartFactors();
    renewPrintInfo();
    c.MPOScale();
    publish();
    storeRootPosition();
    c.RebindMPO();
  }
  ~CChartLayouter() { nsLayout::DeleteLayout(m_pMakers); }

private:
  void reset() {
    XProject* project = c.GetXProject();
    m_bMP = project && project->GetMode() == kMasterPageMode;
    c.m_bLayoutMPMode = m_bMP;
    c.m_bUniformMPO = false;
    c.m_dFreeObjDis = 0.0;
    m_pSettings = c.GetPageSettings(m_pInfo && m_pInfo->IsPageSetup());
    c.SetFreeFormBoxInfo();
    // Without page settings the margins start at 0, so that every layout starts afresh.
    c.m_pageMargins = m_pSettings ? m_pSettings->margins : CDRect();
    c.m_innerMargins = CDRect();
    c.m_extSize = CDSize();
    c.m_viewMargin = CDSize();
    m_bHasFree = !c.m_mpFreeObjects.IsEmpty() || !c.m_freeObjects.IsEmpty();
    CSubChartStyle style(CSubChartStyle::M_CENTER_HORIZONTALLY | CSubChartStyle::M_CENTER_VERTICALLY |
                         CSubChartStyle::M_CHART_OFFSET);
    if (c.m_pSubChart && c.m_pSubChart->GetSubChartStyle(style)) {
      m_centreX = (style.pageFlags & CSubChartStyle::F_CENTER_HORIZONTALLY) != 0;
      m_centreY = (style.pageFlags & CSubChartStyle::F_CENTER_VERTICALLY) != 0;
      m_storedRoot = CDPoint(style.chartOffset.first, style.chartOffset.second);
    }
    m_centreX = m_centreX || c.m_bBranchMode;
    m_centreY = m_centreY || c.m_bBranchMode;
  }

  void layOutBoxes() {
    CZTGroupBox* root = c.m_pRootGroupBox;
    if (!root) return;
    const bool freeObjectsOnly = m_pInfo && m_pInfo->IsFreeObjLayoutOnly();
    if (freeObjectsOnly && !c.HasMRBBoxes() && !c.HasFreeFormBoxes()) {
      root->Offset(CDPoint(-root->GetPosition().x, -root->GetPosition().y));
      return;
    }
    c.m_iVisibleLevels = c.m_pLayoutServices->CountVisibleLevels(*root);
    if (m_pInfo) m_pInfo->InitAdjustedInfo(c.m_iVisibleLevels);
    nsLayout::CPackedTree* packed = packedTree();
    nsLayout::IOutline* outline = packed ? static_cast<nsLayout::IOutline*>(packed) : &c;
    if (!packed || !packed->ReplaySetup()) {
      if (packed) packed->BeginPass(true);
      nsLayout::DeleteLayout(nsLayout::DoLayout(outline, false));
      if (packed) packed->TakeBack();
    }
    c.m_pLayoutServices->SizeBoxes(*root, m_pInfo);
    if (packed) packed->BeginPass();
    // A pass over the input of the one before tells the boxes what that one told them.
    if (!packed || !packed->ReplayPass()) m_pMakers = nsLayout::DoLayout(outline, true);
    if (packed) packed->TakeBack();
  }

  // The makers read the packed box tree, made anew when the layout input changed. A layout
  // started inside another goes through the boxes: the outer one's makers still hold the tree.
  nsLayout::CPackedTree* packedTree() {
    if (c.m_iLayoutDepth != 1) return nullptr;
    if (!c.m_pPackedTree) {
      c.m_pPackedTree = std::make_unique<nsLayout::CPackedTree>();
      c.m_pPackedTree->Build(c);
    }
    return c.m_pPackedTree.get();
  }

  void sizeToTree() {
    CDRect tree;
    if (c.m_pRootGroupBox) {
      c.m_pRootGroupBox->Extents(tree.left, tree.top, tree.right, tree.bottom, true);
      c.m_pRootGroupBox->Offset(CDPoint(-tree.left, -tree.top));
    }
    c.m_size = m_bMP ? CDSize() : tree.Size();
    if (m_bMP) return;
    c.ConnectorsLayout();
    c.AuxLinesLayout();
    c.LayoutAnchoredObjects();
    CDRect parts = c.GetAuxlinesRect(false);
    for (const CDRect& r : {c.GetConnectorsRect(false), c.GetShadowsRect(false), c.GetAnchoredFreeObjectsRect(false)})
      parts.UnionRect(parts, r);
    if (parts.left < 0.0) m_shift.x -= parts.left, c.m_size.cx -= parts.left;
    if (parts.top < 0.0) m_shift.y -= parts.top, c.m_size.cy -= parts.top;
    c.m_size.cx = std::max(c.m_size.cx, parts.Width());
    c.m_size.cy = std::max(c.m_size.cy, parts.Height());
  }

  void addFrame() {
    CShadowStyle shadow;
    c.m_dBorderWidth = c.m_pLayoutServices->GetFrameBorderWidth(c, shadow);
    if (c.m_dBorderWidth <= kTolerance) return;
    const double d = c.m_dBorderWidth * kFrameRoom;
    CDRect& margins = c.m_pageMargins;
    margins = CDRect(margins.left + d, margins.top + d, margins.right + d, margins.bottom + d);
    if (shadow.style != 0) {
      CDRect outline(0.0, 0.0, c.m_size.cx, c.m_size.cy);
      CZTChart::GetShadowRect(outline, shadow);
      if (outline.left < -kTolerance) margins.left -= outline.left;
      if (outline.top < -kTolerance) margins.top -= outline.top;
      if (outline.right > c.m_size.cx + kTolerance) margins.right += outline.right - c.m_size.cx;
      if (outline.bottom > c.m_size.cy + kTolerance) margins.bottom += outline.bottom - c.m_size.cy;
    }
    c.m_size.cx += 2 * d;
    c.m_size.cy += 2 * d;
    m_reserve.cx += d;
    m_reserve.cy += d;
    c.m_innerMargins = CDRect(d, d, d, d);
    m_shift = m_shift + CDPoint(d, d);
  }

  void addMinimumMargins() {
    if (m_bMP) return;
    const CDSize size = c.m_size;
    const auto addition = [](double margin, double length) {
      return length > 0.0 && margin / length < kMinMarginShare ? length * kMinMarginShare - margin : 0.0;
    };
    const CDRect& margins = c.m_pageMargins;
    const double left = addition(margins.left, size.cx), right = addition(margins.right, size.cx);
    const double bottom = addition(margins.bottom, size.cy);
    c.m_size.cx += left + right;
    c.m_size.cy += bottom;
    m_reserve.cx += right;
    m_reserve.cy += bottom;
    c.m_innerMargins.left += left;
    c.m_innerMargins.right += right;
    c.m_innerMargins.bottom += bottom;
    if (left > kTolerance) m_shift.x += left;
  }

  // Moves the tree, the auxiliary lines and the free objects of the mode by the pending shift.
  void applyShift(int freeObjectMode) {
    if (c.m_pRootGroupBox) c.m_pRootGroupBox->Offset(m_shift);
    c.OffsetAuxLines(m_shift);
    c.OffsetFreeObjects(m_shift, freeObjectMode);
    m_shift = CDPoint();
  }

  CDSize minimumPageSize() const {
    CDSize minimum = m_pSettings ? CDSize(m_pSettings->paperWidth, m_pSettings->paperHeight) : CDSize();
    if (m_pInfo && m_pInfo->HasMinSize()) {
      minimum.cx = std::max(minimum.cx, m_pInfo->GetMinSize().cx);
      minimum.cy = std::max(minimum.cy, m_pInfo->GetMinSize().cy);
    }
    return minimum;
  }

  void reserveTitles(const CDSize& minimum) {
    if (m_bHasFree) c.AdjustChartSizebyNonAnchoredFreeObjects(true, m_bMP);
    const double widened = c.TitlesLayout(m_bMP, false);
    const double top = c.GetTitleHeight(false) + c.GetHeaderHeight(false), bottom = c.GetFooterHeight(false);
    // The boxes stay centred under a title that widened the chart.
    if (widened > kTolerance && !m_bHasFree && c.m_pRootGroupBox) m_shift.x += widened / 2;
    c.m_size.cy += top + bottom;
    m_reserve.cy += bottom;
    c.AdjustChartSizebyNonAnchoredFreeObjects(false, m_bMP);
    if (c.m_pRootGroupBox) m_shift.y += top;
    if (c.GetSizeWithMargins().cy < minimum.cy) c.m_size.cy += minimum.cy - c.GetSizeWithMargins().cy;
    applyShift(1);
  }

  // Grows the chart when the placed parts pass the reserved edges; true when it grew.
  bool growTo(const CDRect& placed) {
    bool grew = false;
    const double below = placed.bottom - (c.m_size.cy - m_reserve.cy), beside = placed.right - (c.m_size.cx - m_reserve.cx);
    if (below > 0.0) c.m_size.cy += below, grew = true;
    if (beside > 0.0) c.m_size.cx += beside, grew = true;
    return grew;
  }

  void moveBy(const CDPoint& shift, CDRect& placed) {
    if (std::abs(shift.x) <= kTolerance && std::abs(shift.y) <= kTolerance) return;
    m_shift = shift;
    applyShift(1);
    placed.OffsetRect(shift.x, shift.y);
  }

  void placeTree() {
    const CDPoint root = c.GetRootPosition();
    CDRect boxes;
    CDRect placed = c.GetBoxSizes(true, false, &boxes);
    if (m_centreX) placed.left -= placed.Width() - boxes.Width();
    if (m_centreY) placed.bottom += placed.Height() - boxes.Height();
    if (!m_bMP) {
      CDPoint shift;
      if (m_storedRoot.x > kTolerance && !m_centreX) shift.x = std::max(0.0, m_storedRoot.x - root.x);
      if (m_storedRoot.y > kTolerance && !m_centreY) shift.y = std::max(0.0, m_storedRoot.y - root.y);
      moveBy(shift, placed);
      growTo(placed);
    }
    bool resized = fitToPages();
    if ((m_centreX || m_centreY) && !m_bMP) {
      CDPoint shift;
      if (m_centreX) shift.x = (c.m_size.cx - boxes.Width()) * 0.5 - boxes.left;
      if (m_centreY) {
        const double top = c.GetTitleHeight(false) + c.GetHeaderHeight(false), bottom = c.GetFooterHeight(false);
        shift.y = ((c.m_size.cy - top - bottom - boxes.Height()) * 0.5 + top) - boxes.top;
      }
      moveBy(shift, placed);
      resized = growTo(placed) || resized;
    }
    if (resized) c.LayoutNonAnchoredObjects(m_bMP);
  }

  // Makes the chart a whole number of printed pages (percentage mode) or the pages' shape
  // (fit-to-pages mode); true when it resized.
  bool fitToPages() {
    if (!m_pSettings) return false;
    const CPageSettings& s = *m_pSettings;
    const CDRect& printed = s.margins;
    const CDSize withMargins = c.GetSizeWithMargins();
    CDSize area(withMargins.cx - printed.left - printed.right, withMargins.cy - printed.top - printed.bottom);
    const CDSize page(s.paperWidth - printed.left - printed.right, s.paperHeight - printed.top - printed.bottom);
    const double overlap = s.pageGap ? kPageOverlap : 0.0;
    const double extraX = c.m_pageMargins.left + c.m_pageMargins.right - printed.left - printed.right;
    const double extraY = c.m_pageMargins.top + c.m_pageMargins.bottom - printed.top - printed.bottom;
    if (!s.fitToPage) {
      const int across = pagesFor(area.cx, page.cx, overlap), down = pagesFor(area.cy, page.cy, overlap);
      area = CDSize((page.cx - overlap) * across + overlap, (page.cy - overlap) * down + overlap);
      c.m_size = CDSize(area.cx - extraX, area.cy - extraY);
      return true;
    }
    int across = s.pagesAcross, down = s.pagesDown;
    const double ratio = area.cx / area.cy;
    double width = across * page.cx, height = down * page.cy;
    const double sx = width / area.cx, sy = height / area.cy;
    double scale = 1.0;
    if (sy < sx) {
      scale = (height - (down - 1) * overlap) / area.cy;
      across = int(std::ceil(sy * area.cx / page.cx - kTolerance));
    } else if (sy > sx) {
      scale = (width - (across - 1) * overlap) / area.cx;
      down = int(std::ceil(sx * area.cy / page.cy - kTolerance));
    }
    width = across * page.cx;
    height = down * page.cy;
    const double pages = width / height;
    if (pages - ratio > kTolerance) {
      c.m_size.cx = (width - (across - 1) * overlap) / scale - extraX;
      return true;
    }
    if (pages - ratio < -kTolerance) {
      c.m_size.cy = (height - (down - 1) * overlap) / scale - extraY;
      return true;
    }
    return false;
  }

  void dropTitleSpace() {
    if (!c.IsRemoveHeadersFooters() && !c.IsRemoveTitle()) return;
    const double top = c.GetTitleHeight(false) + c.GetHeaderHeight(false), bottom = c.GetFooterHeight(false);
    c.TitlesLayout(m_bMP, false);
    double dropTop = top, dropBottom = bottom;
    for (const CDRect& objects : {c.GetAnchoredFreeObjectsRect(true), c.GetNonAnchoredFreeObjectsRect(m_bMP)}) {
      if (IsNullRect(objects)) continue;
      dropTop = std::min(dropTop, objects.top);
      dropBottom = std::min(dropBottom, c.m_size.cy - objects.bottom);
    }
    dropTop = std::max(dropTop, 0.0);
    dropBottom = std::max(dropBottom, 0.0);
    if (dropTop > kTolerance) {
      m_shift = CDPoint(0.0, -dropTop);
      applyShift(0);
    }
    c.m_size.cy -= dropTop + dropBottom;
  }

  void addViewMargins() {
    if (c.IsRemoveSpaces() || !c.IsEnableViewMargins()) return;
    c.m_viewMargin = CDSize(c.m_size.cx * kViewMarginShare, c.m_size.cy * kViewMarginShare);
    c.m_pageMargins.left += c.m_viewMargin.cx;
    c.m_pageMargins.right += c.m_viewMargin.cx;
    c.m_pageMargins.top += c.m_viewMargin.cy;
    c.m_pageMargins.bottom += c.m_viewMargin.cy;
  }

  void removeSpaces() {
    if (!c.IsRemoveSpaces() || m_bMP) return;
    const double frame = c.m_dBorderWidth > kTolerance ? c.m_dBorderWidth * kFrameRoom : 0.0;
    c.m_pageMargins = CDRect(frame, frame, frame, frame);
    CDRect used = c.GetBoxSizes(true, true, nullptr);
    const CDRect objects = c.GetNonAnchoredFreeObjectsRect(m_bMP);
    if (!IsNullRect(objects)) used.UnionRect(used, objects);
    const double room = used.Width() * 0.02;
    used.InflateRect(room, room);
    const double top = c.GetTitleHeight(false) + c.GetHeaderHeight(false), bottom = c.GetFooterHeight(false);
    double widest = 0.0;
    if (!c.IsRemoveHeadersFooters())
      for (int i = 0; i < 6; ++i) widest = std::max(widest, c.m_headers[i].GetMinWidth());
    if (!c.IsRemoveTitle()) widest = std::max(widest, c.m_title.GetMinWidth());
    if (used.Width() < widest) used.InflateRect((widest - used.Width()) / 2, 0.0);
    bool changed = false;
    if (used.left > 0.0 && used.right < c.m_size.cx) {
      const double cut = std::min(used.left, c.m_size.cx - used.right);
      m_shift.x = -cut;
      c.m_size.cx -= 2 * cut;
      changed = true;
    }
    if (used.Height() + top + bottom < c.m_size.cy) {
      m_shift.y = -(used.top - top);
      c.m_size.cy = used.Height() + top + bottom;
      changed = true;
    }
    if (changed) applyShift(0);
  }

  void renewPrintInfo() {
    if (!m_pInfo || !m_pSettings) return;
    c.setPrintInfo(std::make_unique<CZTPrintInfo>());
    c.InitZTPrintInfo(c.currentPrintInfo(), m_pSettings, c.GetDataInterfaceHolder());
  }

  // A publishing job measures its headers on book pages and learns the size the sub-chart came out in.
  void publish() {
    IZTPubAdvancedDataInterface* job = c.GetZTPubAdvancedDataInterface();
    if (!job) return;
    const bool printed = job->GetPublishTargetType() == 2;
    if (!c.IsBookModeLayout()) {
      CZTPrintInfo info;
      if (printed && job->LoadPrintInfo(info)) c.m_iPageCount = info.GetPageCount();
    } else {
      c.HeaderFooterLayout();
      c.MPOLayout(nullptr);
    }
    c.RemoveViewMargins();
    LONGLONG id = 0;
    c.GetSubchartId(&id);
    const CDSize size = printed ? c.GetSizeWithoutPrintMargins() : c.GetSizeWithoutViewMargins();
    const double extent[2] = {size.cx, size.cy};
    job->StoreSubchartSize(id, extent, c.GetBoxRatio(false));
  }

  void storeRootPosition() {
    if (!c.m_pSubChart || c.IsRemoveTitle() || c.IsRemoveHeadersFooters() || m_bMP || c.m_bBranchMode) return;
    const CDPoint root = c.GetRootPosition();
    c.m_pSubChart->SetPoint(root.x, root.y);
  }

  CZTChart& c;
  CLayoutInfo* m_pInfo;
  CPageSettings* m_pSettings = nullptr;
  nsLayout::CLayoutMaker* m_pMakers = nullptr;
  bool m_bMP = false;
  bool m_bHasFree = false;
  bool m_centreX = false;
  bool m_centreY = false;
  CDPoint m_storedRoot;
  CDPoint m_shift;
  CDSize m_reserve;  // the width at the right and the height at the bottom that boxes leave free
};

void CZTChart::Layout(CLayoutInfo* info) {
  ++m_iBusy;
  if (info && info->IsForceFieldsLayout()) ForgetLayoutInput();
  {
    struct CPass {
      CZTChart& c;
      explicit CPass(CZTChart& chart) : c(chart) {
        if (c.m_iLayoutDepth++ == 0 && ++c.m_iLayoutPass == 0) ++c.m_iLayoutPass;
      }
      ~CPass() { --c.m_iLayoutDepth; }
    } pass(*this);
    CChartLayouter(*this, info).Run();
  }
  m_bLaidOut = true;
  endBusy();
}
