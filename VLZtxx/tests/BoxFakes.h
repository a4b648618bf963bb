#pragma once
// Stand-ins for the chart and the sub-chart that hold boxes: data objects owned by a hierarchy and
// a chart, with the chart's flag word, hiding level and dotted-line ring held in plain members.
// The stand-in chart edits its boxes plainly: no twins, styles or sub-charts go along.
#include <map>

#include <gtest/gtest.h>

#include "ModelFakes.h"
#include "OrgFakes.h"
#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/XChartTree.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/CDesignMap.h"
#include "orgdata/fields/XFieldNotices.h"
#include "vlx/XChDesign.h"
#include "vlx/XProperty.h"
#include "objects/core/CDataHolded.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/edits/CChartBoxOps.h"
#include "orgdata/edits/XChartBoxEdits.h"
#include "orgdata/tree/CChildMap.h"
#include "orgdata/tree/CHierarchy.h"

namespace boxfakes {

class CSubChart : public NullSubChart, public vlx::CDataHolded {
public:
  using CDataHolded::CDataHolded;
  ~CSubChart() override {
    if (root) root->Release();
  }
  LONG AddRef() override { return CDataHolded::AddRef(); }
  LONG Release() override { return CDataHolded::Release(); }
  LONG GetClassId() override { return vlx::kSubChartClass; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  LONG GetId() override { return m_key; }
  vlx::CPosition* GetTopBox() override { return top ? top : root; }
  bool AcceptChild(vlx::CDataUnknown* child) override {
    if (child->GetClassId() != vlx::kPositionClass || root) return false;
    child->AddRef();
    root = dynamic_cast<vlx::CPosition*>(child);
    return true;
  }
  void ChildRemoved(vlx::CDataUnknown* child) override {
    if (child != static_cast<vlx::CDataUnknown*>(root)) return;
    root = nullptr;
    child->Detach();
    child->Release();
  }
  void DropKey() override {
    if (root && !m_pFactory->IsReplaying()) m_pFactory->NotifyDeleted(static_cast<XDataUnknown*>(root));
    CDataHolded::DropKey();
  }

  vlx::CPosition* root = nullptr;  // counted
  vlx::CPosition* top = nullptr;   // the head of a sub-chart opened at a box
};

// A shared record of the project, found in the key index by its class and id.
class CFormat : public orgfakes::CLeaf {
public:
  using CLeaf::CLeaf;
  LONGLONG GetKey64() override { return (static_cast<LONGLONG>(GetClassId()) << 32) | static_cast<DWORD>(m_key); }
};

class CChart : public NullChart, public vlx::CDataHolded, public vlx::XChartTree, public vlx::XFieldNotices,
               public vlx::XChartBoxEdits {
public:
  using Ops = vlx::CChartBoxOps;
  vlx::CPosition* CreateBox(vlx::CPosition* parent, LONG id) override { return Ops::MakeChild(parent, id); }
  vlx::CPosition* CreateSiblingBox(vlx::CPosition* at, bool before, LONG id) override { return Ops::MakePeer(at, before, id); }
  vlx::CPosition* InsertBoxAbove(vlx::CPosition* box, LONG id) override { return Ops::InsertAbove(box, id); }
  void DeleteBox(vlx::CPosition* box) override { Ops::Delete(box); }
  void MoveBox(vlx::CPosition* box, vlx::CPosition* parent, bool) override { Ops::MoveUnder(box, parent); }
  // The co-manager group comes or goes; its subordinates go to the child of the id, else the box.
  void SetSharedSubordinates(vlx::CPosition* box, LONG id, LONG style) override {
    const XPtr<vlx::CPosition> group(Ops::CoManagerGroup(box));
    if (!group) Ops::MakeChild(box, id);
    vlx::CPosition* heir = box;
    for (vlx::CPosition* child : Ops::Others(box))
      if (child->GetKey() == id) heir = child;
    if (group)
      for (vlx::CPosition* child : group->ChildrenInOrder()) Ops::MoveUnder(child, heir);
    if (group) m_pFactory->Delete(static_cast<XDataUnknown*>(group.get()));
    box->SetValueById(vlx::CPosition::kBranchStyleValue, &style, 0);
  }
  void SetGroupingLevel(vlx::CPosition* box, LONG id, bool insert) override {
    if (!insert) {
      for (vlx::CPosition* group : Ops::Departments(box)) {
        const XPtr<vlx::CPosition> keep(group);
        for (vlx::CPosition* child : group->ChildrenInOrder()) Ops::MoveUnder(child, box);
      }
      return;
    }
    const std::vector<vlx::CPosition*> children = Ops::Others(box);
    vlx::CPosition* group = Ops::MakeChild(box, id);
    if (group && group->GetKind() == vlx::CPosition::kGroupNode)
      for (vlx::CPosition* child : children) Ops::MoveUnder(child, group);
  }

  // Notices go on to every box, a box before its children, as the chart will pass them.
  void OnWatchedCreated(XDataUnknown* o) override { tell([=](vlx::CPosition& b) { b.OnWatchedCreated(o); }); }
  void OnWatchedDeleted(XDataUnknown* o) override { tell([=](vlx::CPosition& b) { b.OnWatchedDeleted(o); }); }
  void OnFieldKindChanging(XDataUnknown* d, LONG w) override { tell([=](vlx::CPosition& b) { b.OnFieldKindChanging(d, w); }); }
  void OnFieldKindChanged(XDataUnknown* d, LONG w) override { tell([=](vlx::CPosition& b) { b.OnFieldKindChanged(d, w); }); }
  void OnFieldRoleChanging(XDataUnknown* d, LONG r) override { tell([=](vlx::CPosition& b) { b.OnFieldRoleChanging(d, r); }); }
  void OnFieldRoleChanged(XDataUnknown* d, LONG r) override { tell([=](vlx::CPosition& b) { b.OnFieldRoleChanged(d, r); }); }
  void OnFieldOptionChanging(XDataUnknown* d) override { tell([=](vlx::CPosition& b) { b.OnFieldOptionChanging(d); }); }
  void OnFieldOptionChanged(XDataUnknown* d) override { tell([=](vlx::CPosition& b) { b.OnFieldOptionChanged(d); }); }

  using CDataHolded::CDataHolded;
  LONG AddRef() override { return CDataHolded::AddRef(); }
  LONG Release() override { return CDataHolded::Release(); }
  LONG GetClassId() override { return vlx::kChartClass; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  LONG GetId() override { return m_key; }
  LONG GetHierarchy(XChHierarchy** out) override {
    XPtr<XChHierarchy> owner(static_cast<vlx::XObj*>(m_pOwner));
    XObjCopyRef(owner.get(), out);
    return owner ? owner->GetId() : -1;
  }
  bool GetSubChart(LONG id, XChSubChart** out) override { return find(id, out); }
  bool GetSubChart2(LONG id, XChSubChart** out) override { return find(id, out); }
  bool GetMainSubChart(XChSubChart** out) override {
    XPtr<XChSubChart> main(static_cast<vlx::XObj*>(m_subCharts.Find(-1)));
    return main ? XObjCopyRef(main.get(), out) : XNoInterface(out);
  }
  bool ShowsAllBoxes() override { return m_pFactory->IsSuspended() || hiding < 2; }
  bool AcceptChild(vlx::CDataUnknown* child) override {
    if (child->GetClassId() != vlx::kSubChartClass) return false;
    m_subCharts.Add(child);
    return true;
  }
  void ChildRemoved(vlx::CDataUnknown* child) override { m_subCharts.Remove(child); }
  void DropKey() override {
    if (!m_pFactory->IsReplaying())
      while (vlx::CDataUnknown* first = m_subCharts.First()) m_pFactory->NotifyDeleted(first);
    CDataHolded::DropKey();
  }

  DWORD GetChartFlags() override { return flags; }
  void SetChartFlags(DWORD f) override { flags = f; }
  LONG GetHidingLevel() override { return hiding; }
  void SetHidingLevel(LONG level) override { hiding = level; }
  XChPosition* GetNextInRing(XChPosition* box) override {
    const auto it = ring.find(box);
    return it == ring.end() ? nullptr : it->second;
  }
  XChPosition* GetRootPosition() override {
    auto* main = dynamic_cast<CSubChart*>(m_subCharts.Find(-1));
    return main ? main->root : nullptr;
  }
  LONG GetBoxSpanValue(XChPosition* box, bool includeFiltered) override {
    const LONG kind = box->GetKind();
    return kind >= 2 && kind <= 4 ? vlxutils::GetBranchSpan(box, includeFiltered) : -1;
  }
  LONG QueryMainSubChart2() override { return topLevel; }

  // Every level has the one design; the conditional formats are the given ones.
  bool GetBoxDesign(LONG, XChBoxDesign** out) override { return design ? XObjCopyRef(design.get(), out) : XNoInterface(out); }
  LONG GetClamping(XChClamping** out) override { return clamping ? (XObjCopyRef(clamping.get(), out), 0) : (XNoInterface(out), -1); }

  DWORD flags = 0;
  LONG hiding = 0;
  LONG topLevel = 0;
  std::map<XChPosition*, XChPosition*> ring;
  XPtr<XChBoxDesign> design;
  XPtr<XChClamping> clamping;

private:
  template <class Fn>
  void tell(Fn fn) {
    std::vector<XPtr<vlx::CPosition>> boxes;
    for (const auto& [id, sub] : m_subCharts.Items())
      if (auto* root = dynamic_cast<CSubChart*>(sub)->root) collect(root, boxes);
    for (auto& box : boxes) fn(*box);
  }
  static void collect(vlx::CPosition* box, std::vector<XPtr<vlx::CPosition>>& out) {
    out.emplace_back(box);
    for (vlx::CPosition* child : box->ChildrenInOrder()) collect(child, out);
  }
  // Without the split setting only the chart's own id is accepted.
  bool find(LONG id, XChSubChart** out) {
    XPtr<XChSubChart> found;
    if ((flags & kSplitAtSubCharts) || id == m_key) found = XPtr<XChSubChart>(static_cast<vlx::XObj*>(m_subCharts.Find(id)));
    return found ? XObjCopyRef(found.get(), out) : XNoInterface(out);
  }

  vlx::CChildMap m_subCharts;
};

// A project with a scenario, a hierarchy and one chart whose main sub-chart holds the root box.
class BoxTest : public ::testing::Test {
protected:
  void SetUp() override {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    scenario = XPtr<orgfakes::CScenario>(new orgfakes::CScenario(project.get(), 1));
    project->NotifyCreated(static_cast<XDataUnknown*>(scenario.get()));
    hierarchy = XPtr<vlx::CHierarchy>(dynamic_cast<vlx::CHierarchy*>(
        project->Create(static_cast<XDataUnknown*>(scenario.get()), vlx::kHierarchyClass, 1, nullptr)));
    chart = MakeChart(10);
  }

  template <class T>
  XPtr<T> Attach(XDataUnknown* owner, T* made) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XPtr<T> keep(made);
    return project->Create(owner, made->GetClassId(), made->GetKey(), static_cast<XDataUnknown*>(made)) ? keep : XPtr<T>();
  }
  XPtr<CChart> MakeChart(LONG id) {
    auto made = Attach(static_cast<XDataUnknown*>(hierarchy.get()), new CChart(hierarchy.get(), id));
    auto main = Attach(static_cast<XDataUnknown*>(made.get()), new CSubChart(made.get(), -1));
    roots[made.get()] = Attach(static_cast<XDataUnknown*>(main.get()), new vlx::CPosition(main.get(), -1));
    return made;
  }
  // A unit with an office (or a group record without one) and its record in the hierarchy.
  LONG Unit(bool withOffice = true) {
    LONG id = 5000 + static_cast<LONG>(units++);
    if (withOffice) id = scenario->CreateOffice(nullptr);
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    project->Create(static_cast<XDataUnknown*>(hierarchy.get()), vlx::kRecordClass, id, nullptr);
    return id;
  }
  XPtr<vlx::CPosition> Box(vlx::CPosition* parent, LONG id, DWORD flags = 0, LONG style = 0, LONG slot = -1) {
    auto* made = new vlx::CPosition(parent, id);
    made->SetValueById(vlx::CPosition::kWholeFlagsValue, &flags, 0);
    made->SetValueById(vlx::CPosition::kBranchStyleValue, &style, 0);
    made->SetValueById(vlx::CPosition::kGroupIndexValue, &slot, 0);
    return Attach(static_cast<XDataUnknown*>(parent), made);
  }
  LONG Group() { return project->NextKey(vlx::kPositionClass); }
  // A design (held by the scenario, in the place of a chart) whose list for the key has one item
  // of the style's kind with the style's members.
  XPtr<vlx::CDesignMap> Design(LONG id, LONG key, XProperty* style) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    auto* holder = static_cast<XDataUnknown*>(scenario.get());
    XPtr<vlx::CDesignMap> map(dynamic_cast<vlx::CDesignMap*>(project->Create(holder, vlx::kDefaultsClass, id, nullptr)));
    auto* list = map ? dynamic_cast<vlx::CDesignList*>(project->Create(static_cast<XDataUnknown*>(map.get()), vlx::kDesignListClass, key, nullptr))
                     : nullptr;
    XPtr<XChDesignItem> item;
    if (!list || !list->GetOrCreateItem(&item, style->GetPropId(), style->GetMembers())) return XPtr<vlx::CDesignMap>();
    dynamic_cast<vlx::CDataUnknown*>(item.get())->WriteProp(style);
    return map;
  }
  XPtr<vlx::CPosition> Root(CChart* of = nullptr) { return roots[of ? of : chart.get()]; }
  void Undo() { projectfakes::UndoLastStep(project.get()); }
  static std::vector<LONG> Ids(XIterator* iterator) {
    std::vector<LONG> ids;
    XPtr<vlx::XObj> element;
    while (iterator && iterator->GetNext(&element)) ids.push_back(XPtr<XChPosition>(element.get())->GetId());
    return ids;
  }
  static LONG Kind(XChPosition* box) { return box ? box->GetKind() : -99; }

  projectfakes::CHost host;
  XPtr<vlx::CProject> project = projectfakes::NewProject(host);
  XPtr<orgfakes::CScenario> scenario;
  XPtr<vlx::CHierarchy> hierarchy;
  XPtr<CChart> chart;
  std::map<CChart*, XPtr<vlx::CPosition>> roots;
  int units = 0;
};

}  // namespace boxfakes
