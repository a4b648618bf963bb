#pragma once
// A real project made through the engine's commands: one scenario with a chart, its main
// sub-chart and the chart's root box, and helpers that build and change boxes as a user does.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "NullHost.h"
#include "VLZtsm/CExprBinaryNode.h"
#include "VLZtsm/CExprConstNode.h"
#include "VLZtsm/CExprVarNode.h"
#include "VLZtsm/CExpression.h"
#include "VLZtxx/XChartTree.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/records/CPosLayout.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/layout/BranchStyle.h"
#include "vlx/XChReports.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace elements {

class CTestProject {
public:
  CTestProject() : CTestProject(nullptr) {}
  // A project of another host, which outlives it.
  explicit CTestProject(XIFHolder* otherHost) {
    XCreateProject(&project, otherHost ? otherHost : &host, false, nullptr);
    XPtr<XChScenario> scenario;
    project->CreateNamedScenario(&scenario, u"", false);
    XPtr<XIterator> charts;
    if (scenario) scenario->EnumCharts(&charts);
    XPtr<vlx::XObj> first;
    if (charts) charts->GetNext(&first);
    chart = XPtr<XChart>(first.get());
    if (chart) chart->GetMainSubChart(&subChart);
    auto* tree = dynamic_cast<vlx::XChartTree*>(chart.get());
    root = tree ? tree->GetRootPosition() : nullptr;
  }

  // Placements: 0 right peer, 1 left peer, 2 subordinate, 3 assistant.
  XChPosition* Add(XChPosition* at, const std::string& name, LONG placement = 2) {
    XPtr<XChPosition> made;
    EXPECT_TRUE(at->Insert(placement, &made)) << name;
    if (made) names[made->GetId()] = name;
    return made.get();
  }
  // Sets the members of a property of the object through the project's set-property command.
  template <class Record, class Fill>
  void SetStyle(vlx::XObj* target, EXProperty kind, LONG members, Fill fill) {
    XPtr<XProperty> property;
    ASSERT_TRUE(XCreateProp(&property, kind));
    fill(dynamic_cast<Record&>(*property));
    property->SetMembers(members);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property.get()), target));
  }
  // Sets bits of the box's position layout (kind 18) through the project's set-property command.
  void SetLayoutFlags(XChPosition* box, LONG members, DWORD flags) {
    XPtr<XProperty> layout;
    ASSERT_TRUE(XCreateProp(&layout, XP_POS_LAYOUT));
    dynamic_cast<CPosLayout&>(*layout).flags = flags;
    layout->SetMembers(members);
    project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(layout.get()), static_cast<vlx::XObj*>(box)));
  }
  void Hide(XChPosition* box) { SetLayoutFlags(box, CPosLayout::M_HIDDEN, CPosLayout::F_HIDDEN); }
  void Collapse(XChPosition* box) { SetLayoutFlags(box, CPosLayout::M_COLLAPSED, CPosLayout::F_COLLAPSED); }
  // The project's arrangement command: the co-manager style makes the boxes co-managers.
  void Arrange(std::initializer_list<XChPosition*> boxes, LONG arrangement) {
    XPtr<CStdListIterator> list(new CStdListIterator);
    for (XChPosition* box : boxes) list->emplace_back(box);
    XCommand arrange(kArrangeCode, nullptr, static_cast<XIterator*>(list.get()));
    arrange.value.SetTag5(arrangement);
    project->ExecuteCommand(arrange);
  }
  // The chart's filter keeps the boxes off the level (the top box is at 1) and shows those on it
  // as intermediate boxes.
  void FilterOutLevel(double level) {
    XPtr<XChExpGroup> group;
    ASSERT_NE(project->CreateRefGroup(&group), -1);
    XPtr<XChCriteria> criteria;
    ASSERT_TRUE(group && group->GetCriteria(&criteria) && criteria);
    XVariant number;
    number.SetDouble(level);
    XPtr<CExpression> condition(new CExpression(
        new expression::CExprBinaryNode(new expression::CExprVarNode(u"RELLEVEL", expression::rvNumber),
                                        new expression::CExprConstNode(number, false), expression::CExprBinaryNode::opNE),
        nullptr));
    XCommand assign(kAssignCode, nullptr, criteria.get());
    assign.value.SetObject(condition.get());
    project->ExecuteCommand(assign);
    project->ExecuteCommand(XCommand(kLinkCode, group.get(), chart.get()));
    chart->ProcessPending();
  }
  void Undo() {
    XCommand command(kUndoRedoCode, nullptr, nullptr);
    command.value.SetTag5(-1);
    project->ExecuteCommand(command);
  }
  LONG UndoSteps() {
    XPtr<XIterator> steps;
    project->EnumUndoSteps(&steps);
    return XIterCount(steps);
  }

  // The name of a node: the box's name, [] for a group node, <> for a co-box, ^ for the root.
  std::string NameOf(CZTGroupBox* node) {
    XChPosition* position = node->GetXPosition();
    if (!position) return "?";
    switch (position->GetKind()) {
      case 5: return "^";
      case 6: return "[]";
      case 1: return "<>";
      default: {
        auto found = names.find(position->GetId());
        return found == names.end() ? "?" : found->second;
      }
    }
  }
  // The names in the order a walk of the chart with the flags visits them.
  std::string Walk(CZTChart& built, int flags) {
    struct Seen {
      CTestProject* test;
      std::string text;
    } seen{this, ""};
    built.ForEachBox(
        [](CZTGroupBox* node, void* context) {
          auto& out = *static_cast<Seen*>(context);
          out.text += (out.text.empty() ? "" : " ") + out.test->NameOf(node);
        },
        flags, &seen);
    return seen.text;
  }
  CZTBox* BoxOf(CZTChart& built, XChPosition* position) {
    return dynamic_cast<CZTBox*>(built.FindBox(position, 7));
  }

  CNullHost host;
  XPtr<XProject> project;
  XPtr<XChart> chart;
  XPtr<XChSubChart> subChart;
  XChPosition* root = nullptr;
  std::map<LONG, std::string> names;
};

class ElementTest : public ::testing::Test, public CTestProject {};

// top has an assistant, a box c with a hidden child h (whose child v is visible) and a collapsed
// child k over k1, and a box m with the co-managers a and b, who share a's subordinate.
class MixedTreeTest : public ElementTest {
protected:
  MixedTreeTest() {
    top = Add(root, "top");
    c = Add(top, "c");
    h = Add(c, "h");
    Add(h, "v");
    k = Add(c, "k");
    k1 = Add(k, "k1");
    m = Add(top, "m");
    a = Add(m, "a");
    b = Add(m, "b");
    shared = Add(a, "shared");
    Arrange({a, b}, nsLayout::ebsCoManager);
    assistant = Add(top, "asst", 3);
    Hide(h);
    Collapse(k);
  }
  XChPosition *top, *c, *h, *k, *k1, *m, *a, *b, *shared, *assistant;
};

// The rectangle a node was placed in, or with child that of its whole branch.
inline CDRect ExtentsOf(const nsLayout::IContour& contour, bool child) {
  CDRect r;
  contour.Extents(r.left, r.top, r.right, r.bottom, child);
  return r;
}

}  // namespace elements
