#pragma once
// What a chart keeps of its layout input from one layout to the next: the packed box tree the
// makers read, the stamps the elements' kept answers are checked against, and the services the
// layout sizes boxes and the frame through.
#include <memory>
#include <optional>
#include <vector>

#include "ZTChart/ZTChartApi.h"
#include "ZTChart/elements/chart/ChartStamps.h"
#include "ZTChart/elements/chart/ILayoutServices.h"
#include "ZTChart/elements/chart/SizingWalk.h"
#include "ZTChart/layout/PackedTree.h"

class CInitInfo;
class XChPosition;
class CTreeSteps;
class CZTBox;
class CZTChart;

class ZTCHART_API CChartLayoutCache {
public:
  explicit CChartLayoutCache(CZTChart& chart);
  CChartLayoutCache(const CChartLayoutCache&) = delete;
  CChartLayoutCache& operator=(const CChartLayoutCache&) = delete;
  ~CChartLayoutCache();

  // One layout of the chart, nested or not, while it lives.
  class CPass {
  public:
    explicit CPass(CChartStamps& stamps) : m_stamps(stamps) { m_stamps.BeginLayout(); }
    CPass(const CPass&) = delete;
    CPass& operator=(const CPass&) = delete;
    ~CPass() { m_stamps.EndLayout(); }

  private:
    CChartStamps& m_stamps;
  };
  [[nodiscard]] CPass BeginPass() { return CPass(m_stamps); }

  // What the elements keep of the chart is checked against these.
  CChartStamps& GetStamps() { return m_stamps; }
  const CChartStamps& GetStamps() const { return m_stamps; }
  // The boxes of positions whose content changed measure it at the next layout; the others keep
  // the sizes they measured. While the tree stands, a box whose content alone changed is left for
  // the next layout to measure first (KeepEdited).
  void ForgetChangedSizes(const CInitInfo& info);
  // A layout begins whose tree stands as the last layout left it but for the boxes edited since
  // (stands: the layout would follow the steps kept). Answers whether it stands with them too: each
  // is measured where it was placed, and when none came out otherwise the tree is as laid out;
  // else they are read again and the kept steps no longer stand.
  bool KeepEdited(bool stands, CLayoutInfo* info);
  // Whether the boxes were sized for the outermost layout under way, before it followed the steps
  // kept or not, so that it places them as they are; asked once.
  bool TakeSized();
  // Every box reads its layout input afresh in the next layout.
  void ForgetLayoutInput();
  // A box joined or left a child list, or the lists changed their order.
  void BoxTreeChanged();
  // What the layout takes from the box sizing and the drawing styles; null restores the default.
  void SetLayoutServices(ILayoutServices* services);
  ILayoutServices& GetLayoutServices() const { return *m_pLayoutServices; }
  // The box tree as the makers read it, made anew after the layout input changed; null in a
  // layout started inside another, whose makers go through the boxes (the outer ones hold the tree).
  nsLayout::CPackedTree* GetPackedTree();
  // The steps the last layout took on the box tree; null in a layout started inside another,
  // which takes them all on the boxes and leaves none to follow.
  CTreeSteps* GetTreeSteps();
  // What a layout reads of the box tree alone: that no box lays out free form or shows several
  // records, and the visible levels as the layout services count them. A layout keeps what it
  // read here; it is emptied when the tree or what its boxes read of the project for it (the
  // input the packed tree's set-up reads) may have changed.
  struct CTreeRead {
    bool plain = false;
    std::optional<int> levels;
  };
  CTreeRead& GetTreeRead() { return m_treeRead; }
  // The boxes' sizing walk, which follows the one before where the tree and request stayed.
  CSizingWalk& GetSizingWalk() { return m_sizingWalk; }
  // Whether the project shows its hidden fields, as the box's project says; read once a layout.
  bool ShowsHiddenFields(XChPosition* box);
  // Whether the last layout left the box tree as it stood, following the steps of the one before.
  bool TreeFollowed() const;
  // The box tree, its boxes and their pieces are as the last layout left them, its passes stand.
  bool TreeStands() const;
  // A layout ended; what it left stands until the boxes or their pieces are told otherwise.
  void TreeLaidOut();

private:
  // A changed box is read again for the makers.
  void renew(CZTBox& box);
  // The boxes edited since the last layout are read again, and the steps it took no longer stand.
  void renewEdited();
  // Whether edited boxes of which some take their level's or siblings' sizes leave the tree as
  // placed: every box sized as the layout sizes them comes out the size the last pass read, and
  // the edited ones answer the makers where they stand as before. The boxes keep their places.
  bool keepSizedTree(CLayoutInfo& info);

  struct CTreeStamps {
    unsigned input = 0, lines = 0, boxes = 0, marks = 0;
    bool operator==(const CTreeStamps&) const = default;
  };
  CTreeStamps treeStamps() const;

  CZTChart& m_chart;
  ILayoutServices* m_pLayoutServices;
  CChartStamps m_stamps;
  // Kept while the layout input stays.
  std::unique_ptr<nsLayout::CPackedTree> m_pPackedTree;
  std::unique_ptr<CTreeSteps> m_pTreeSteps;
  CTreeRead m_treeRead;
  CSizingWalk m_sizingWalk;
  // The boxes whose content alone changed since the last layout, which the next measures first.
  std::vector<CZTBox*> m_edited;
  // The pass of the layout whose boxes KeepEdited sized (keepSizedTree), 0 for none.
  unsigned m_sizedPass = 0;
  // Kept for the layout of the stamp.
  struct CPassRead {
    unsigned pass = 0;
    bool showsHiddenFields = false;
  } m_passRead;
  CTreeStamps m_laidOut;
};
