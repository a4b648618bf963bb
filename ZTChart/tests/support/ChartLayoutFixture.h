#pragma once
// Random projects made through the engine's commands, and laying out the element model of their
// chart through the layout makers over the boxes' own contours.
#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "BoxContentFixture.h"
#include "LayoutFixture.h"
#include "LayoutTreeGenerator.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "ZTChart/layout/BranchStyle.h"

namespace elements {

// Grows a project: subordinates and assistants, co-manager groups, collapsed branches, hidden and
// free-form boxes, and a branch style, a minimum size and spacing for every box.
class CProjectGenerator {
public:
  // Grows below the top box.
  CProjectGenerator(CTestProject& project, XChPosition* top, uint32_t seed) : m_project(project), m_rng(seed), m_boxes{top} {}

  void Grow(size_t count) {
    while (m_boxes.size() < count) {
      XChPosition* parent = m_boxes[m_rng() % m_boxes.size()];
      const bool assistant = Chance(0.12) && parent != m_boxes.front();
      m_boxes.push_back(m_project.Add(parent, std::to_string(m_boxes.size()), assistant ? 3 : 2));
    }
    for (XChPosition* box : m_boxes) Dress(box);
    for (XChPosition* box : m_boxes)
      if (Chance(0.08)) MakeCoManagers(box);
    // Collapsing the parents of leaves keeps most of the chart shown.
    for (XChPosition* box : m_boxes)
      if (IsOverLeaves(box) && Chance(0.15)) m_project.Collapse(box);
    for (XChPosition* box : m_boxes) {
      if (box == m_boxes.front()) continue;
      if (Chance(0.03)) m_project.Hide(box);
      if (Chance(0.03)) m_project.SetLayoutFlags(box, CPosLayout::M_FREE_FORM, CPosLayout::F_FREE_FORM);
    }
  }
  // Every box is shown in its place and every box and assistants' group takes a tree style;
  // co-managers stay.
  void RestyleAsTrees() {
    for (XChPosition* box : m_boxes) {
      m_project.SetLayoutFlags(box, CPosLayout::M_HIDDEN | CPosLayout::M_FREE_FORM, 0);
      CBranchLayout layout(CBranchLayout::M_STYLE);
      if (box->GetBranchLayout(layout) && layout.style != nsLayout::ebsCoManager)
        SetBranchStyle(box, Pick(kTreeStyles));
      if (XPtr<XChPosition> group; box->GetAssistantsGroup(&group) && group) SetBranchStyle(group, Pick(kTreeStyles));
    }
  }
  const std::vector<XChPosition*>& Boxes() const { return m_boxes; }

private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < p; }
  double Real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(m_rng); }
  template <size_t N>
  int Pick(const int (&styles)[N]) {
    return styles[m_rng() % N];
  }
  std::vector<XPtr<XChPosition>> Children(XChPosition* box) {
    std::vector<XPtr<XChPosition>> children;
    for (LONG i = 0;; ++i) {
      XPtr<XChPosition> child;
      if (box->GetChild(i, &child) < 0 || !child) return children;
      children.push_back(child);
    }
  }
  bool IsOverLeaves(XChPosition* box) {
    const auto children = Children(box);
    return !children.empty() &&
           std::all_of(children.begin(), children.end(), [](const XPtr<XChPosition>& c) { return c->GetChildCount(nullptr) == 0; });
  }
  void SetBranchStyle(XChPosition* box, int style) {
    m_project.SetStyle<CBranchLayout>(box, XP_BRANCH_LAYOUT, CBranchLayout::M_STYLE, [&](CBranchLayout& layout) { layout.style = style; });
  }
  void Dress(XChPosition* box) {
    const std::pair<double, double> size{Real(0.3, 2.0), Real(0.2, 1.0)};
    m_project.SetStyle<CPosLayout>(box, XP_POS_LAYOUT, CPosLayout::M_MIN_SIZE, [&](CPosLayout& layout) { layout.minSize = size; });
    const double vertical = Real(0, 0.3);
    m_project.SetStyle<CSpacingStyle>(box, XP_SPACING, CSpacingStyle::M_VERT_SPACING | CSpacingStyle::M_HORIZ_SPACING,
                                      [&](CSpacingStyle& spacing) {
                                        spacing.vertSpacing = vertical;
                                        spacing.horizSpacing = vertical / 2;
                                      });
    // Styles of the assistants' family are their groups' alone.
    int style = Pick(kStyles);
    while (nsLayout::BranchFamily(style) == nsLayout::ebsAssistants || style == nsLayout::ebsCoManager ||
           style == nsLayout::ebsDefault)
      style = Pick(kStyles);
    SetBranchStyle(box, style);
    if (XPtr<XChPosition> group; box->GetAssistantsGroup(&group) && group) SetBranchStyle(group, Pick(kAssistantStyles));
  }
  // The box's subordinates become co-managers sharing one group of subordinates.
  void MakeCoManagers(XChPosition* box) {
    XPtr<CStdListIterator> list(new CStdListIterator);
    for (const XPtr<XChPosition>& child : Children(box))
      if (child->GetKind() == CZTGroupBox::kOrdinary) list->emplace_back(child.get());
    if (list->size() < 2) return;
    XCommand arrange(kArrangeCode, nullptr, static_cast<XIterator*>(list.get()));
    arrange.value.SetTag5(20);
    m_project.project->ExecuteCommand(arrange);
  }

  CTestProject& m_project;
  std::mt19937 m_rng;
  std::vector<XChPosition*> m_boxes;
};

// Every node of the chart, hidden, collapsed-away and inner boxes included.
inline std::vector<CZTGroupBox*> AllNodes(CZTChart& chart, int flags = kWalkHidden | kWalkCollapsed | kWalkInnerBoxes) {
  std::vector<CZTGroupBox*> nodes;
  chart.ForEachBox([](CZTGroupBox* node, void* into) { static_cast<std::vector<CZTGroupBox*>*>(into)->push_back(node); }, flags,
                   &nodes);
  return nodes;
}

// As the chart layout does it: every node forgets its last layout; the set-up pass; every box
// is sized from its content through the sizing passes; then the full pass whose maker tree is
// kept, finished and deleted.
inline void LayOutChart(CZTChart& chart) {
  for (CZTGroupBox* node : AllNodes(chart)) node->LayoutReset();
  nsLayout::DeleteLayout(nsLayout::DoLayout(&chart, false));
  CZTGroupBox* root = chart.GetRootGroupBox();
  CLayoutInfo request(CLayoutInfo::kBoxes);
  int deepest = 0;
  root->CountChildsBox(deepest, true, 0);
  request.InitAdjustedInfo(deepest);
  root->CalcChildrenSizes(&request);
  root->PeerColumnSize(&request);
  root->AutoAdjustSize(&request, false);
  root->AutoAdjustSize(&request, true);
  MakerTree kept(nsLayout::DoLayout(&chart, true));
  nsLayout::FinishLayout(kept.get());
}

// Projects whose boxes show a name and a title of their own, one below the other, through the
// box-content layout of their position.
class ChartLayoutFixture : public BoxContentTest {
protected:
  ChartLayoutFixture() : content(MakeLayout(2, 1)), name(NewField(u"Name")), title(NewField(u"Title")) {
    Place(content.get(), 0, 0, name);
    Place(content.get(), 1, 0, title);
  }
  // Gives each box the content layout and texts of its own length.
  void Fill(const std::vector<XChPosition*>& boxes) {
    static const char16_t* const kWords[] = {u"Ann", u"Lee", u"Bartholomew", u"of", u"Operations", u"Vice President"};
    for (size_t i = 0; i < boxes.size(); ++i) {
      std::u16string text;
      for (size_t w = 0; w <= i % 4; ++w) text += std::u16string(kWords[(i * 7 + w) % 6]) + u" ";
      SetValue(boxes[i], name, text.c_str());
      SetValue(boxes[i], title, kWords[i % 6]);
      SetStyle<CL6PosStyle>(boxes[i], XP_L6_POS, CL6PosStyle::M_LAYOUT,
                            [&](CL6PosStyle& style) { style.layout = XPtr<vlx::XObj>(content.get()); });
    }
  }

  XPtr<vlxl6::ILSBoxLayout> content;
  LONG name;
  LONG title;
};

}  // namespace elements
