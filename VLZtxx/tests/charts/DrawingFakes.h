#pragma once
// A chart for drawings: it lists free and bound drawings, holds sub-charts and its sub-chart
// design (the chart-wide anchor), and boxes found through a hierarchy stand-in.
#include <algorithm>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "ModelFakes.h"
#include "PictureFakes.h"
#include "charts/designs/CDesignItem.h"
#include "charts/designs/CDesignList.h"
#include "charts/designs/CDesignMap.h"
#include "charts/drawings/CDrawing.h"
#include "orgdata/boxes/CDrawingBind.h"
#include "orgdata/boxes/XDrawingAnchors.h"
#include "project/CDoing.h"
#include "tests/fixtures/FormatFakes.h"
#include "tests/fixtures/ProjectFakes.h"
#include "tests/fixtures/RecordingWriter.h"
#include "vlx/XCommand.h"

namespace drawfakes {

class CDesign : public vlx::CDesignMap, public vlx::CDrawingBind {
public:
  using CDesignMap::CDesignMap;
};

class CHierarchy : public XChHierarchy, public vlx::CAutoObj {
public:
  LONG EnumPeers(XIterator**) override { return 0; }
  LONG EnumDown(XIterator**) override { return 0; }
  LONGLONG GetKey64() override { return -1; }
  LONG GetId() override { return 1; }
  bool IsCurrent() override { return false; }
  void MakeCurrent(const CHierarchyRange*) override {}
  bool SetCurrentRange(const CHierarchyRange*) override { return false; }
  LONG GetScenario(XChScenario**) override { return -1; }
  void EnumCharts(XIterator**) override {}
  bool GetChart(LONG, XChart**) override { return false; }
  LONG CreateChart(XChart**) override { return -1; }
  void EnumRecords(XIterator**) override {}
  bool GetRecord(LONG, XChRecord**) override { return false; }
  bool EnumRecordBoxes(LONG id, XIterator** out) override {
    XPtr<CStdListIterator> list(new CStdListIterator);
    for (vlx::XObj* box : boxes)
      if (dynamic_cast<XChPosition*>(box)->GetId() == id) list->push_back(XPtr<vlx::XObj>(box));
    return XObjCopyRef(static_cast<XIterator*>(list.get()), out);
  }
  bool IsEmpty() override { return boxes.empty(); }
  void CreateClampingItem(CClampingState&, vlx::XObj**) override {}
  LONG GetClamping(XChClamping**) override { return -1; }

  std::vector<vlx::XObj*> boxes;
};

class CSubChart : public NullSubChart, public vlx::CDataHolded, public vlx::CDrawingBind {
public:
  CSubChart(vlx::CDataUnknown* owner, LONG key, CHierarchy* tree) : CDataHolded(owner, key), m_tree(tree) {}
  LONG AddRef() override { return CDataHolded::AddRef(); }
  LONG Release() override { return CDataHolded::Release(); }
  LONG GetClassId() override { return vlx::kSubChartClass; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  LONG GetId() override { return m_key; }
  LONG GetHierarchy(XChHierarchy** out) override {
    XObjCopyRef(static_cast<XChHierarchy*>(m_tree), out);
    return 1;
  }

private:
  CHierarchy* m_tree;
};

class CBox : public NullPosition, public vlx::CDataHolded, public vlx::CDrawingBind {
public:
  CBox(CSubChart* owner, LONG key, XChart* chart) : CDataHolded(owner, key), m_chart(chart) {}
  LONG AddRef() override { return CDataHolded::AddRef(); }
  LONG Release() override { return CDataHolded::Release(); }
  LONG GetClassId() override { return vlx::kPositionClass; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  LONG GetId() override { return m_key; }
  LONG GetKind() override { return kind; }
  bool GetSubChart(XChSubChart** out) override { return XObjCopyRef(dynamic_cast<XChSubChart*>(m_pOwner), out); }
  bool GetChart(XChart** out) override { return XObjCopyRef(m_chart, out); }

  LONG kind = 4;

private:
  XChart* m_chart;
};

// A conditional format whose design sets the box fields of one property held here.
class CRuleDesign : public XChBoxDesign, public XChDesignList, public XChDesignItem, public XProped, public vlx::CAutoObj {
public:
  LONGLONG GetKey64() override { return -1; }
  LONG GetLevel() override { return -1; }
  bool GetAsPosition(XChPosition** box) override { return XNoInterface(box); }
  void EnumDesignLists(XIterator**) override {}
  bool GetDesignList(LONG id, XChDesignList** list) override {
    return id == -1 ? XObjCopyRef(static_cast<XChDesignList*>(this), list) : XNoInterface(list);
  }
  LONG GetId() override { return -1; }
  void EnumItems(XIterator**) override {}
  bool GetItem(LONG kind, XChDesignItem** item) override {
    return kind == XP_BOX ? XObjCopyRef(static_cast<XChDesignItem*>(this), item) : XNoInterface(item);
  }
  bool GetOrCreateItem(XChDesignItem** item, LONG, LONG) override { return XNoInterface(item); }
  bool GetStyle(CDesignItemStyle&) override { return false; }
  bool GetProp(LONG, XProperty* property) override { return property->CompleteFrom(*held, 0); }
  void GetProps(LONG, IXPropAnalyzer*, IXPropSelector*) override {}
  LONG GetPropIds(const EXProperty** ids) override { return *ids = nullptr, 0; }

  XPtr<XProperty> held;
};

class CRule : public XChClampingItem, public vlx::CDataTNamed {
public:
  CRule(vlx::CDataUnknown* owner, LONG key, CRuleDesign* design) : CDataTNamed(owner, key), m_design(design) {}
  LONG GetClassId() override { return vlx::kClampingItemClass; }
  LONG GetId() override { return m_key; }
  bool GetExpGroup(XChExpGroup** group) override { return XNoInterface(group); }
  bool GetBoxDesign(XChBoxDesign** design) override { return XObjCopyRef(static_cast<XChBoxDesign*>(m_design), design); }
  bool GetDesignList(XChDesignList** list) override { return XNoInterface(list); }

private:
  CRuleDesign* m_design;
};

class CClamping : public vlx::CDataHolded {
public:
  using CDataHolded::CDataHolded;
  LONG GetClassId() override { return vlx::kClampingClass; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override {
    const auto it = rules.find(key);
    if (classId != vlx::kClampingItemClass || it == rules.end()) return XNoInterface(out);
    return XObjCopyRef(static_cast<XDataUnknown*>(it->second.get()), out);
  }
  std::map<LONG, XPtr<CRule>> rules;
};

class CChart : public NullChart, public vlx::CDataHolded, public vlx::XDrawingHost {
public:
  using List = std::vector<vlx::CDataUnknown*>;

  CChart(vlx::CDataUnknown* owner, LONG key) : CDataHolded(owner, key) {}
  ~CChart() override {
    for (List* list : {&free, &bound})
      for (auto* drawing : *list) drawing->Release();
  }
  LONG AddRef() override { return CDataHolded::AddRef(); }
  LONG Release() override { return CDataHolded::Release(); }
  LONG GetClassId() override { return vlx::kChartClass; }
  bool HasName() override { return false; }
  CString GetName() override { return CString(); }
  LONG GetId() override { return m_key; }
  bool AcceptChild(vlx::CDataUnknown* child) override {
    if (child->GetClassId() != vlx::kDrawingClass) return false;
    child->AddRef();
    free.push_back(child);
    return true;
  }
  void ChildRemoved(vlx::CDataUnknown* child) override {
    for (List* list : {&free, &bound}) {
      const auto it = std::find(list->begin(), list->end(), child);
      if (it == list->end()) continue;
      list->erase(it);
      child->Detach();
      child->Release();
    }
  }
  bool FindRelated(LONG classId, LONG key, XDataUnknown** out) override {
    if (classId == vlx::kDefaultsClass && key == -41) return XObjCopyRef(static_cast<XDataUnknown*>(design.get()), out);
    if (classId == vlx::kClampingClass) return XObjCopyRef(static_cast<XDataUnknown*>(clamping.get()), out);
    const auto it = subCharts.find(key);
    if (classId != vlx::kSubChartClass || it == subCharts.end()) return XNoInterface(out);
    return XObjCopyRef(static_cast<XDataUnknown*>(it->second.get()), out);
  }
  // Moving a drawing to the end of its list (the drawing's removal asks for it).
  LONG SetValueById(LONG valueId, const void* data, LONG length) override {
    if (valueId != -20 || length != vlx::kDrawingClass || !data) return 0;
    auto* drawing = dynamic_cast<vlx::CDataUnknown*>(static_cast<const vlx::XPlacePair*>(data)->object);
    moves.push_back(drawing ? drawing->GetKey() : -1);
    return 0;
  }
  void MoveDrawingToList(XChDrawing* drawing, bool toBound) override {
    auto* data = dynamic_cast<vlx::CDataUnknown*>(drawing);
    List& from = toBound ? free : bound;
    const auto it = std::find(from.begin(), from.end(), data);
    if (it == from.end()) return;
    from.erase(it);
    (toBound ? bound : free).push_back(data);
  }

  List free;
  List bound;
  std::map<LONG, XPtr<CSubChart>> subCharts;
  XPtr<CDesign> design;
  XPtr<CClamping> clamping;
  std::vector<LONG> moves;
};

using formatfakes::CMapper;

// A host whose rich-text service a test may set, with a stand-in image library.
class CHost : public projectfakes::CHost {
public:
  XRichText* getRichText() const override { return richText; }
  vlxpu::IPUImageProvider* createImageProvider() const override { return const_cast<picturefakes::CFakeImageProvider*>(&images); }
  XRichText* richText = nullptr;
  picturefakes::CFakeImageProvider images;
};

// A project with one chart, its sub-chart design and its main sub-chart (the chart's id).
class DrawingTest : public ::testing::Test {
protected:
  static constexpr LONG kChartId = 10;

  void SetUp() override {
    chart = XPtr<CChart>(new CChart(project.get(), kChartId));
    chart->design = XPtr<CDesign>(new CDesign(chart.get(), -41));
    AddSubChart(kChartId);
  }
  void TearDown() override {
    for (auto* drawing : std::vector<vlx::CDataUnknown*>(chart->free)) project->NotifyDeleted(static_cast<XDataUnknown*>(drawing));
    for (auto* drawing : std::vector<vlx::CDataUnknown*>(chart->bound)) project->NotifyDeleted(static_cast<XDataUnknown*>(drawing));
  }

  CSubChart* AddSubChart(LONG id) {
    auto& made = chart->subCharts[id];
    made = XPtr<CSubChart>(new CSubChart(chart.get(), id, &tree));
    return made.get();
  }
  XPtr<CBox> AddBox(CSubChart* subChart, LONG id) {
    XPtr<CBox> box(new CBox(subChart, id, chart.get()));
    tree.boxes.push_back(static_cast<XChPosition*>(box.get()));
    boxes.push_back(box);
    return box;
  }
  XPtr<vlx::CDrawing> MakeDrawing(LONG id) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    XDataUnknown* made = project->Create(static_cast<XDataUnknown*>(chart.get()), vlx::kDrawingClass, id, nullptr);
    return XPtr<vlx::CDrawing>(dynamic_cast<vlx::CDrawing*>(made));
  }
  // One undo step of its own around the change.
  template <class Fn>
  void Step(Fn fn) {
    CAutoUpdate update(static_cast<XProject*>(project.get()));
    fn();
  }
  void SetKind(vlx::CDrawing* drawing, int16_t kind) {
    Step([&] { drawing->SetValueById(vlx::CDrawing::kKindValue, &kind, 0); });
  }
  void Set(vlx::CDrawing* drawing, LONG id, LONG value) {
    Step([&] { drawing->SetValueById(id, &value, 0); });
  }
  void Undo() { projectfakes::UndoLastStep(project.get()); }
  // The record ids the drawing writes (170 to 250), -1 for a record it does not hold.
  static std::vector<LONG> Records(vlx::CDrawing* drawing) {
    CRecordingWriter writer;
    drawing->EnumValues(&writer);
    std::vector<LONG> ids;
    for (LONG id = vlx::CDrawing::kFirstRecordValue; id <= 250; id += 16) {
      const auto ids0 = writer.Ids();
      ids.push_back(std::find(ids0.begin(), ids0.end(), id) == ids0.end() ? -1 : writer.As<LONG>(id));
    }
    return ids;
  }
  // The key of the drawing defaults' format record: list, property kind, reference 0 to 2.
  LONG Default(LONG list, EXProperty kind, LONG ref) {
    XPtr<XDataUnknown> found;
    project->GetSubObject(vlx::kDefaultsClass, -36, &found);
    auto* map = dynamic_cast<vlx::CDesignMap*>(found.get());
    auto* items = dynamic_cast<vlx::CDesignList*>(map->Lists().Find(list));
    auto* item = dynamic_cast<vlx::CDesignItem*>(items->Items().Find(kind));
    const auto& held = item->RefAt(vlx::CDesignItem::kFirstRef + 16 * ref);
    return held ? held->GetKey() : -1;
  }

  CHost host;
  XPtr<vlx::CProject> project = projectfakes::NewProject(host);
  CHierarchy tree;
  XPtr<CChart> chart;
  std::vector<XPtr<CBox>> boxes;
};

}  // namespace drawfakes
