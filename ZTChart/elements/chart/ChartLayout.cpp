// The chart layout: the makers place the boxes, then the page is sized around boxes, lines,
// shadows, free objects and titles, fitted to whole printed pages and centred.
#include <algorithm>
#include <cmath>
#include <optional>

#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CSubChartStyle.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "elements/chart/ChartRects.h"
#include "elements/chart/DrawingChanges.h"
#include "elements/chart/TreeSteps.h"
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
    bool autoSized = false;
    if (root.CalcChildrenSizes(info, &autoSized)) root.PeerColumnSize(info);
    // Only boxes of automatic width take their level's size: without one, both walks pass by.
    if (!autoSized) return;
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

// The locals that carry one layout from step to step. The layouter changes the chart's page only
// through the geometry the chart lends it, which the chart's own steps between read and grow too.
class CChartLayouter {
public:
  CChartLayouter(CZTChart& chart, CChartGeometry& geometry, CLayoutInfo* info, CPageSettings* settings)
      : c(chart), m_geometry(geometry), m_pInfo(info), m_pSettings(settings), m_bMP(chart.GetLayoutMPMode()) {}

  void Run() {
    beginSteps();
    reset();
    const int levels = static_cast<int>(take({CTreeSteps::kBoxes}).out[0]);
    if (levels >= 0) reshape([&](CChartGeometry& g) { g.visibleLevels = levels; });
    sizeToTree();
    addFrame();
    addMinimumMargins();
    // Only free objects read the boxes before the titles' shift.
    applyShift(1, !m_bHasFree);
    const CDSize minimum = minimumPageSize();
    if (c.GetSizeWithMargins().cx < minimum.cx)
      reshape([&](CChartGeometry& g) { g.size.cx += minimum.cx - c.GetSizeWithMargins().cx; });
    {
      const CZTChart::CTitlesKept kept = c.KeepTitles();
      reserveTitles(minimum);
      if (m_bHasFree) c.LayoutNonAnchoredWithAdjustment(m_bMP);
      if (c.GetRootGroupBox()) placeTree();
      c.AdjustFreeObject(m_bMP);
      if (c.HasFreeFormBoxes() && c.SetFreeFormBoxPositions()) c.LayoutNonAnchoredObjects(m_bMP);
      take({CTreeSteps::kFinish});
    }
    dropTitleSpace();
    addViewMargins();
    removeSpaces();
    if (m_pSteps) m_pSteps->Finish(m_pInfo);
  }
  ~CChartLayouter() { nsLayout::DeleteLayout(m_pMakers); }

private:
  template <class Edit>
  void reshape(Edit edit) {
    edit(m_geometry);
  }

  // The box tree's steps are kept for the next layout, which may follow them while it asks the
  // same: a chart whose free objects, auxiliary lines or free-form boxes read the boxes between
  // the steps takes them all. Boxes edited since leave the tree standing when they measure as
  // they were placed.
  void beginSteps() {
    CChartLayoutCache& cache = c.GetLayoutCache();
    m_pSteps = cache.GetTreeSteps();
    if (!m_pSteps) {
      cache.KeepEdited(false, m_pInfo);
      return;
    }
    const bool readElsewhere = !c.GetFreeMPObjList().IsEmpty() || !c.GetFreeObjList().IsEmpty() ||
                               !c.GetAuxLineList().IsEmpty() || c.HasFreeFormBoxes() || c.HasMRBBoxes();
    const bool stands = cache.KeepEdited(!readElsewhere && cache.TreeStands() && m_pSteps->Follows(m_pInfo), m_pInfo);
    m_pSteps->Begin(stands, m_pInfo, [this](CTreeSteps::CStep& step) { perform(step); });
  }

  CTreeSteps::CStep take(const CTreeSteps::CStep& step) {
    if (m_pSteps) return m_pSteps->Take(step);
    CTreeSteps::CStep taken = step;
    perform(taken);
    return taken;
  }

  static void put(std::array<double, 8>& out, size_t at, const CDRect& r) {
    out[at] = r.left, out[at + 1] = r.top, out[at + 2] = r.right, out[at + 3] = r.bottom;
  }
  static CDRect rectOf(const std::array<double, 8>& out, size_t at) {
    return CDRect(out[at], out[at + 1], out[at + 2], out[at + 3]);
  }

  void perform(CTreeSteps::CStep& step) {
    CZTGroupBox* root = c.GetRootGroupBox();
    switch (step.kind) {
      case CTreeSteps::kFreeFormInfo: c.SetFreeFormBoxInfo(); break;
      case CTreeSteps::kBoxes: step.out[0] = layOutBoxes(); break;
      case CTreeSteps::kExtents: {
        CDRect tree;
        root->Extents(tree.left, tree.top, tree.right, tree.bottom, true);
        put(step.out, 0, tree);
        break;
      }
      case CTreeSteps::kOffset: root->Offset(CDPoint(step.in[0], step.in[1])); break;
      case CTreeSteps::kOffsetTwice:
        root->Offset(CDPoint(step.in[0], step.in[1]), CDPoint(step.in[2], step.in[3]));
        break;
      case CTreeSteps::kOffsetOwning: root->OffsetOwning(CDPoint(step.in[0], step.in[1]), &c); break;
      case CTreeSteps::kConnectors: c.ConnectorsLayout(); break;
      case CTreeSteps::kLinesAndShadows: {
        const auto [connectors, shadows] = ConnectorsAndShadowsRects(c, false);
        put(step.out, 0, connectors);
        put(step.out, 4, shadows);
        break;
      }
      case CTreeSteps::kBoxSizes: {
        CDRect boxes;
        put(step.out, 0, c.GetBoxSizes(step.in[0] != 0.0, step.in[1] != 0.0, step.in[2] != 0.0 ? &boxes : nullptr));
        put(step.out, 4, boxes);
        break;
      }
      case CTreeSteps::kRootPosition: {
        const CDPoint at = c.GetRootPosition();
        step.out[0] = at.x, step.out[1] = at.y;
        break;
      }
      case CTreeSteps::kFinish:
        nsLayout::FinishLayout(m_pMakers);
        nsLayout::DeleteLayout(m_pMakers);
        m_pMakers = nullptr;
        break;
    }
  }

  void offsetTree(const CDPoint& by) {
    if (!c.GetRootGroupBox()) return;
    if (!m_heldShift) return void(take({CTreeSteps::kOffset, {by.x, by.y}}));
    take({CTreeSteps::kOffsetTwice, {m_heldShift->x, m_heldShift->y, by.x, by.y}});
    m_heldShift.reset();
  }

  CDRect boxSizes(bool withObjects, bool includeFreeForm, CDRect* boxesOnly) {
    const CTreeSteps::CStep step =
        take({CTreeSteps::kBoxSizes, {double(withObjects), double(includeFreeForm), double(boxesOnly != nullptr)}});
    if (boxesOnly) *boxesOnly = rectOf(step.out, 4);
    return rectOf(step.out, 0);
  }

  void reset() {
    take({CTreeSteps::kFreeFormInfo});
    // Without page settings the margins start at 0, so that every layout starts afresh.
    reshape([&](CChartGeometry& g) {
      g.pageMargins = m_pSettings ? m_pSettings->margins : CDRect();
      g.innerMargins = CDRect();
      g.viewMargin = CDSize();
    });
    m_bHasFree = !c.GetFreeMPObjList().IsEmpty() || !c.GetFreeObjList().IsEmpty();
    CSubChartStyle style(CSubChartStyle::M_CENTER_HORIZONTALLY | CSubChartStyle::M_CENTER_VERTICALLY |
                         CSubChartStyle::M_CHART_OFFSET);
    XChSubChart* subChart = c.GetXSubChart();
    if (subChart && subChart->GetSubChartStyle(style)) {
      m_centreX = (style.pageFlags & CSubChartStyle::F_CENTER_HORIZONTALLY) != 0;
      m_centreY = (style.pageFlags & CSubChartStyle::F_CENTER_VERTICALLY) != 0;
      m_storedRoot = CDPoint(style.chartOffset.first, style.chartOffset.second);
    }
    m_centreX = m_centreX || c.IsBranchMode();
    m_centreY = m_centreY || c.IsBranchMode();
  }

  // The levels laid out, -1 for none.
  int layOutBoxes() {
    CZTGroupBox* root = c.GetRootGroupBox();
    if (!root) return -1;
    const bool freeObjectsOnly = m_pInfo && m_pInfo->IsFreeObjLayoutOnly();
    if (freeObjectsOnly && !c.HasMRBBoxes() && !c.HasFreeFormBoxes()) {
      root->Offset(CDPoint(-root->GetPosition().x, -root->GetPosition().y));
      return -1;
    }
    CChartLayoutCache::CTreeRead& read = c.GetLayoutCache().GetTreeRead();
    if (!read.levels) read.levels = c.GetLayoutCache().GetLayoutServices().CountVisibleLevels(*root);
    const int levels = *read.levels;
    // Boxes sized to learn whether the tree stood, which it did not, are placed as sized.
    const bool sized = c.GetLayoutCache().TakeSized();
    if (m_pInfo && !sized) m_pInfo->InitAdjustedInfo(levels);
    nsLayout::CPackedTree* packed = c.GetLayoutCache().GetPackedTree();
    nsLayout::IOutline* outline = packed ? static_cast<nsLayout::IOutline*>(packed) : &c;
    if (!packed || !packed->ReplaySetup()) {
      if (packed) packed->BeginPass(true);
      nsLayout::DeleteLayout(nsLayout::DoLayout(outline, false));
      if (packed) packed->TakeBack();
    }
    if (!sized) c.GetLayoutCache().GetLayoutServices().SizeBoxes(*root, m_pInfo);
    if (packed) packed->BeginPass();
    // A pass over the input of the one before tells the boxes what that one told them.
    if (!packed || !packed->ReplayPass()) m_pMakers = nsLayout::DoLayout(outline, true);
    if (packed) packed->TakeBack();
    return levels;
  }

  void sizeToTree() {
    CDRect tree;
    // The pieces learn their chart in the walk that moves the tree, unless inner boxes, which the
    // tree's walk does not reach, hold pieces too.
    const bool owning = c.GetRootGroupBox() && !m_bMP && !c.HasMRBBoxes();
    if (c.GetRootGroupBox()) {
      tree = rectOf(take({CTreeSteps::kExtents}).out, 0);
      const CDPoint by(-tree.left, -tree.top);
      if (owning) take({CTreeSteps::kOffsetOwning, {by.x, by.y}});
      else offsetTree(by);
    }
    reshape([&](CChartGeometry& g) { g.size = m_bMP ? CDSize() : tree.Size(); });
    if (m_bMP) return;
    if (!owning) take({CTreeSteps::kConnectors});
    c.AuxLinesLayout();
    c.LayoutAnchoredObjects();
    CDRect parts = c.GetAuxlinesRect(false);
    const CTreeSteps::CStep reach = take({CTreeSteps::kLinesAndShadows});
    for (const CDRect& r : {rectOf(reach.out, 0), rectOf(reach.out, 4), c.GetAnchoredFreeObjectsRect(false)})
      parts.UnionRect(parts, r);
    reshape([&](CChartGeometry& g) {
      if (parts.left < 0.0) m_shift.x -= parts.left, g.size.cx -= parts.left;
      if (parts.top < 0.0) m_shift.y -= parts.top, g.size.cy -= parts.top;
      g.size.cx = std::max(g.size.cx, parts.Width());
      g.size.cy = std::max(g.size.cy, parts.Height());
    });
  }

  void addFrame() {
    CShadowStyle shadow;
    const double border = c.GetLayoutCache().GetLayoutServices().GetFrameBorderWidth(c, shadow);
    reshape([&](CChartGeometry& g) {
      g.borderWidth = border;
      if (border <= kTolerance) return;
      const double d = border * kFrameRoom;
      CDRect& margins = g.pageMargins;
      margins = CDRect(margins.left + d, margins.top + d, margins.right + d, margins.bottom + d);
      if (shadow.style != 0) {
        CDRect outline(0.0, 0.0, g.size.cx, g.size.cy);
        CZTChart::GetShadowRect(outline, shadow);
        if (outline.left < -kTolerance) margins.left -= outline.left;
        if (outline.top < -kTolerance) margins.top -= outline.top;
        if (outline.right > g.size.cx + kTolerance) margins.right += outline.right - g.size.cx;
        if (outline.bottom > g.size.cy + kTolerance) margins.bottom += outline.bottom - g.size.cy;
      }
      g.size.cx += 2 * d;
      g.size.cy += 2 * d;
      m_reserve.cx += d;
      m_reserve.cy += d;
      g.innerMargins = CDRect(d, d, d, d);
      m_shift = m_shift + CDPoint(d, d);
    });
  }

  void addMinimumMargins() {
    if (m_bMP) return;
    const auto addition = [](double margin, double length) {
      return length > 0.0 && margin / length < kMinMarginShare ? length * kMinMarginShare - margin : 0.0;
    };
    reshape([&](CChartGeometry& g) {
      const CDSize size = g.size;
      const CDRect& margins = g.pageMargins;
      const double left = addition(margins.left, size.cx), right = addition(margins.right, size.cx);
      const double bottom = addition(margins.bottom, size.cy);
      g.size.cx += left + right;
      g.size.cy += bottom;
      m_reserve.cx += right;
      m_reserve.cy += bottom;
      g.innerMargins.left += left;
      g.innerMargins.right += right;
      g.innerMargins.bottom += bottom;
      if (left > kTolerance) m_shift.x += left;
    });
  }

  // Moves the tree, the auxiliary lines and the free objects of the mode by the pending shift. A
  // tree that nothing reads before the next shift may hold this one until then, so that it is
  // walked once for both.
  void applyShift(int freeObjectMode, bool holdTree = false) {
    if (holdTree) m_heldShift = m_shift;
    else offsetTree(m_shift);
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
    if (widened > kTolerance && !m_bHasFree && c.GetRootGroupBox()) m_shift.x += widened / 2;
    reshape([&](CChartGeometry& g) { g.size.cy += top + bottom; });
    m_reserve.cy += bottom;
    c.AdjustChartSizebyNonAnchoredFreeObjects(false, m_bMP);
    if (c.GetRootGroupBox()) m_shift.y += top;
    if (c.GetSizeWithMargins().cy < minimum.cy)
      reshape([&](CChartGeometry& g) { g.size.cy += minimum.cy - c.GetSizeWithMargins().cy; });
    applyShift(1);
  }

  // Grows the chart when the placed parts pass the reserved edges; true when it grew.
  bool growTo(const CDRect& placed) {
    bool grew = false;
    reshape([&](CChartGeometry& g) {
      const double below = placed.bottom - (g.size.cy - m_reserve.cy), beside = placed.right - (g.size.cx - m_reserve.cx);
      if (below > 0.0) g.size.cy += below, grew = true;
      if (beside > 0.0) g.size.cx += beside, grew = true;
    });
    return grew;
  }

  void moveBy(const CDPoint& shift, CDRect& placed) {
    if (std::abs(shift.x) <= kTolerance && std::abs(shift.y) <= kTolerance) return;
    m_shift = shift;
    applyShift(1);
    placed.OffsetRect(shift.x, shift.y);
  }

  void placeTree() {
    const CTreeSteps::CStep rootStep = take({CTreeSteps::kRootPosition});
    const CDPoint root(rootStep.out[0], rootStep.out[1]);
    CDRect boxes;
    CDRect placed = boxSizes(true, false, &boxes);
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
      if (m_centreX) shift.x = (c.GetSize().cx - boxes.Width()) * 0.5 - boxes.left;
      if (m_centreY) {
        const double top = c.GetTitleHeight(false) + c.GetHeaderHeight(false), bottom = c.GetFooterHeight(false);
        shift.y = ((c.GetSize().cy - top - bottom - boxes.Height()) * 0.5 + top) - boxes.top;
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
    bool resized = false;
    reshape([&](CChartGeometry& g) { resized = fitToPages(*m_pSettings, g); });
    return resized;
  }

  static bool fitToPages(const CPageSettings& s, CChartGeometry& g) {
    const CDRect& printed = s.margins;
    const CDSize withMargins(g.size.cx + g.pageMargins.left + g.pageMargins.right,
                             g.size.cy + g.pageMargins.top + g.pageMargins.bottom);
    CDSize area(withMargins.cx - printed.left - printed.right, withMargins.cy - printed.top - printed.bottom);
    const CDSize page(s.paperWidth - printed.left - printed.right, s.paperHeight - printed.top - printed.bottom);
    const double overlap = s.pageGap ? kPageOverlap : 0.0;
    const double extraX = g.pageMargins.left + g.pageMargins.right - printed.left - printed.right;
    const double extraY = g.pageMargins.top + g.pageMargins.bottom - printed.top - printed.bottom;
    if (!s.fitToPage) {
      const int across = pagesFor(area.cx, page.cx, overlap), down = pagesFor(area.cy, page.cy, overlap);
      area = CDSize((page.cx - overlap) * across + overlap, (page.cy - overlap) * down + overlap);
      g.size = CDSize(area.cx - extraX, area.cy - extraY);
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
      g.size.cx = (width - (across - 1) * overlap) / scale - extraX;
      return true;
    }
    if (pages - ratio < -kTolerance) {
      g.size.cy = (height - (down - 1) * overlap) / scale - extraY;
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
      dropBottom = std::min(dropBottom, c.GetSize().cy - objects.bottom);
    }
    dropTop = std::max(dropTop, 0.0);
    dropBottom = std::max(dropBottom, 0.0);
    if (dropTop > kTolerance) {
      m_shift = CDPoint(0.0, -dropTop);
      applyShift(0);
    }
    reshape([&](CChartGeometry& g) { g.size.cy -= dropTop + dropBottom; });
  }

  void addViewMargins() {
    if (c.IsRemoveSpaces() || !c.IsEnableViewMargins()) return;
    reshape([](CChartGeometry& g) {
      g.viewMargin = CDSize(g.size.cx * kViewMarginShare, g.size.cy * kViewMarginShare);
      g.pageMargins.left += g.viewMargin.cx;
      g.pageMargins.right += g.viewMargin.cx;
      g.pageMargins.top += g.viewMargin.cy;
      g.pageMargins.bottom += g.viewMargin.cy;
    });
  }

  void removeSpaces() {
    if (!c.IsRemoveSpaces() || m_bMP) return;
    const double border = c.GetBorderWidth();
    const double frame = border > kTolerance ? border * kFrameRoom : 0.0;
    reshape([&](CChartGeometry& g) { g.pageMargins = CDRect(frame, frame, frame, frame); });
    CDRect used = boxSizes(true, true, nullptr);
    const CDRect objects = c.GetNonAnchoredFreeObjectsRect(m_bMP);
    if (!IsNullRect(objects)) used.UnionRect(used, objects);
    const double room = used.Width() * 0.02;
    used.InflateRect(room, room);
    const double top = c.GetTitleHeight(false) + c.GetHeaderHeight(false), bottom = c.GetFooterHeight(false);
    double widest = 0.0;
    if (!c.IsRemoveHeadersFooters())
      for (int i = 0; i < 6; ++i) widest = std::max(widest, c.GetHeader(i)->GetMinWidth());
    if (!c.IsRemoveTitle()) widest = std::max(widest, c.GetTitle(0)->GetMinWidth());
    if (used.Width() < widest) used.InflateRect((widest - used.Width()) / 2, 0.0);
    bool changed = false;
    reshape([&](CChartGeometry& g) {
      if (used.left > 0.0 && used.right < g.size.cx) {
        const double cut = std::min(used.left, g.size.cx - used.right);
        m_shift.x = -cut;
        g.size.cx -= 2 * cut;
        changed = true;
      }
      if (used.Height() + top + bottom < g.size.cy) {
        m_shift.y = -(used.top - top);
        g.size.cy = used.Height() + top + bottom;
        changed = true;
      }
    });
    if (changed) applyShift(0);
  }

  CZTChart& c;
  CChartGeometry& m_geometry;
  CLayoutInfo* m_pInfo;
  CPageSettings* m_pSettings;
  const bool m_bMP;
  nsLayout::CLayoutMaker* m_pMakers = nullptr;
  CTreeSteps* m_pSteps = nullptr;
  bool m_bHasFree = false;
  bool m_centreX = false;
  bool m_centreY = false;
  CDPoint m_storedRoot;
  CDPoint m_shift;
  std::optional<CDPoint> m_heldShift;  // a shift the tree takes with the next one
  CDSize m_reserve;  // the width at the right and the height at the bottom that boxes leave free
};

CZTChart::CTitlesKept::CTitlesKept(CZTChart& chart)
    : m_chart(chart),
      m_removeHeadersFooters(chart.m_attributes.removeHeadersFooters),
      m_removeTitle(chart.m_attributes.removeTitle) {
  chart.m_attributes.removeHeadersFooters = chart.m_attributes.removeTitle = false;
}

CZTChart::CTitlesKept::~CTitlesKept() {
  m_chart.m_attributes.removeHeadersFooters = m_removeHeadersFooters;
  m_chart.m_attributes.removeTitle = m_removeTitle;
}

void CZTChart::Layout(CLayoutInfo* info) {
  m_pDrawingChanges->Hold();
  if (info && info->IsForceFieldsLayout()) m_layoutCache.ForgetLayoutInput();
  m_orientation.kept = false;
  {
    const CChartLayoutCache::CPass pass = m_layoutCache.BeginPass();
    XProject* project = GetXProject();
    m_bLayoutMPMode = project && project->GetMode() == kMasterPageMode;
    m_bUniformMPO = false;
    CPageSettings* settings = GetPageSettings(info && info->IsPageSetup());
    CChartLayouter(*this, m_geometry, info, settings).Run();
    SetTitlesRects(m_bLayoutMPMode);
    SetChartFactors();
    if (info && settings) {
      setPrintInfo(std::make_unique<CZTPrintInfo>());
      InitZTPrintInfo(currentPrintInfo(), settings, GetDataInterfaceHolder());
    }
    MPOScale();
    publishSize();
    if (m_pSubChart && !IsRemoveTitle() && !IsRemoveHeadersFooters() && !m_bLayoutMPMode && !m_bBranchMode) {
      const CDPoint root = GetRootPosition();
      m_pSubChart->SetPoint(root.x, root.y);
    }
    RebindMPO();
    m_layoutCache.TreeLaidOut();
  }
  endBusy();
}

// A publishing job measures its headers on book pages and learns the size the sub-chart came out in.
void CZTChart::publishSize() {
  IZTPubAdvancedDataInterface* job = GetZTPubAdvancedDataInterface();
  if (!job) return;
  const bool printed = job->GetPublishTargetType() == 2;
  if (!IsBookModeLayout()) {
    CZTPrintInfo info;
    if (printed && job->LoadPrintInfo(info)) m_iPageCount = info.GetPageCount();
  } else {
    HeaderFooterLayout();
    MPOLayout(nullptr);
  }
  RemoveViewMargins();
  LONGLONG id = 0;
  GetSubchartId(&id);
  const CDSize size = printed ? GetSizeWithoutPrintMargins() : GetSizeWithoutViewMargins();
  const double extent[2] = {size.cx, size.cy};
  job->StoreSubchartSize(id, extent, GetBoxRatio(false));
}
