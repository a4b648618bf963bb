// The selection tools as the property panel's agent: what is selected hands out its properties,
// and a property or a list from the panel goes to the selection, its boxes' fields and labels, the
// shown sub-chart, the whole chart or the chart's defaults, each apply one undo step.
#include <algorithm>
#include <vector>

#include "VLZtxx/L6DesignModes.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/content/CZTBoxElement.h"
#include "ZTChart/elements/content/CCellWalk.h"
#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"
#include "Widgetry/CmnFieldDef.h"
#include "app/FieldBorders.h"
#include "controllers/SelController.h"
#include "controllers/SelectController.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "platform/ui/Cursor.h"
#include "view/ViewStrings.h"
#include "view/ZentaraView.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"

namespace {

constexpr LONG kPropertyHint = 6;
constexpr LONG kTextItem = -1;
constexpr LONG kNestedLayoutItem = -2;

// Sets a property's mask for one apply and gives it back afterwards, whatever the engine did.
class CMaskScope {
public:
  CMaskScope(XProperty* property, LONG mask) : m_property(property), m_previous(property->SetMembers(mask)) {}
  ~CMaskScope() { m_property->SetMembers(m_previous); }
  CMaskScope(const CMaskScope&) = delete;
  CMaskScope& operator=(const CMaskScope&) = delete;

private:
  XProperty* m_property;
  LONG m_previous;
};

void FillXPropList(const CStdPropList& from, CXPropList& to) {
  from.ForEach([&to](XProperty* property) { to.Add(property); });
}

// Only the text kinds reach fields and labels.
void FillTextKinds(const CStdPropList& from, CXPropList& to) {
  for (EXProperty kind : {XP_TEXT, XP_TEXT_SHADOW})
    if (XProperty* property = from.Find(kind)) to.Add(property);
}

bool IsTextKind(const XProperty* property) {
  return property && (property->GetPropId() == XP_TEXT || property->GetPropId() == XP_TEXT_SHADOW);
}

// The fields and the plain labels of the box, of its sub-boxes and of its further records, walked
// with a stack so that nested sub-boxes go as deep as they are.
void CollectBoxContent(CZTBox* box, CZTElementList* fields, std::vector<CZTLabel*>* labels) {
  if (!box) return;
  std::vector<const CZTBoxLayoutInfo*> pending;
  if (box->GetBoxLayoutInfo()) pending.push_back(box->GetBoxLayoutInfo());
  for (const CZTBox* inner : box->GetMRBChildList())
    if (inner && inner->GetBoxLayoutInfo()) pending.push_back(inner->GetBoxLayoutInfo());
  std::vector<const CZTBoxLayoutInfo*> ordered;
  while (!pending.empty()) {
    const CZTBoxLayoutInfo* layout = pending.back();
    pending.pop_back();
    const auto& elements = layout->GetElements();
    std::vector<const CZTBoxLayoutInfo*> nested;
    for (const auto& element : elements) {
      if (auto* subBox = dynamic_cast<CZTSubBox*>(element.get())) {
        if (subBox->GetSubBoxLayoutInfo()) nested.push_back(subBox->GetSubBoxLayoutInfo());
      } else if (auto* field = dynamic_cast<CZTField*>(element.get())) {
        if (fields) fields->AddTail(field);
      } else if (auto* label = dynamic_cast<CZTLabel*>(element.get())) {
        if (labels && label->GetLSItem()) labels->push_back(label);
      }
    }
    for (auto it = nested.rbegin(); it != nested.rend(); ++it) pending.push_back(*it);
  }
}

bool HasFieldDefs(XProject* project) {
  XPtr<XIterator> defs;
  if (project) project->EnumFieldDefs(&defs);
  XPtr<vlx::XObj> first;
  return defs && defs->Restart() && defs->GetNext(&first) && first;
}

std::vector<XPtr<XChPosition>> PositionsOf(XChSubChart* subChart) {
  std::vector<XPtr<XChPosition>> positions;
  if (!subChart) return positions;
  const XPositionCallback collect = [](XChPosition* box, void* out) {
    if (box) static_cast<std::vector<XPtr<XChPosition>>*>(out)->emplace_back(box);
  };
  subChart->ForEachBox(collect, &positions, false, false);
  return positions;
}

// The text kinds on every text item of the layout and of the layouts nested in it, walked with a
// stack so that nesting goes as deep as it is; true when any item took them.
bool StyleLayoutTexts(vlxl6::ILSBoxLayout* layout, const CStdPropList& list) {
  std::vector<vlx::CStyle*> styles;
  for (EXProperty kind : {XP_TEXT, XP_TEXT_SHADOW})
    if (auto* style = dynamic_cast<vlx::CStyle*>(list.Find(kind))) styles.push_back(style);
  bool styled = false;
  std::vector<vlxl6::ILSBoxLayout*> pending{layout};
  while (!pending.empty()) {
    CCellWalk walk(pending.back());
    pending.pop_back();
    for (vlxl6::ILSItem* item = walk.Next(); item; item = walk.Next()) {
      if (item->GetItemType() == kNestedLayoutItem) {
        if (auto* nested = dynamic_cast<vlxl6::ILSBoxLayout*>(item)) pending.push_back(nested);
      } else if (item->GetItemType() == kTextItem) {
        for (vlx::CStyle* style : styles) styled |= item->SetStyle(style);
      }
    }
  }
  return styled;
}

std::vector<XPtr<vlx::XObj>> Items(XIterator* iterator) {
  std::vector<XPtr<vlx::XObj>> items;
  if (!iterator) return items;
  iterator->Restart();
  for (XPtr<vlx::XObj> item; iterator->GetNext(&item);)
    if (item) items.push_back(item);
  return items;
}

// The positions of every sub-chart of the chart.
std::vector<XPtr<XChPosition>> AllPositionsOf(XChart* chart) {
  std::vector<XPtr<XChPosition>> positions;
  XPtr<XIterator> subCharts;
  if (chart) chart->EnumSubCharts(&subCharts);
  for (const auto& item : Items(subCharts.get())) {
    const auto own = PositionsOf(XPtr<XChSubChart>(item.get()).get());
    positions.insert(positions.end(), own.begin(), own.end());
  }
  return positions;
}

// Adds each property it is handed to its list, a kind already there intersected.
class CListPropAnalyzer : public IXPropAnalyzer {
public:
  explicit CListPropAnalyzer(CStdPropList* list) : m_list(list) {}
  void prepareAnalyzer() override {}
  bool analyze(XProperty* property) override {
    if (!property || !m_list) return false;
    m_list->AddCopy(property);
    return true;
  }

private:
  CStdPropList* m_list;
};

// Copies of the source's properties into the target, intersected; true when any was added.
bool MergePropLists(CStdPropList& target, const CStdPropList& source) {
  bool added = false;
  source.ForEach([&](XProperty* property) {
    target.AddCopy(property);
    added = true;
  });
  return added;
}

// The fields of every position that the field definitions know; a filter of -1 takes them all.
void CollectDefinedFields(const std::vector<XPtr<XChPosition>>& positions, const CCmnFieldDefList& defs, LONG filter,
                          CXObjVector& fields) {
  for (const auto& position : positions) {
    XPtr<XIterator> all;
    position->EnumFields(&all);
    for (const auto& item : Items(all.get())) {
      XPtr<XChField> field(item.get());
      XPtr<XChFieldDef> def;
      if (!field || !field->GetFieldDef(&def) || !def || !defs.HasField(def->GetId())) continue;
      if (filter == -1 || def->GetId() == filter) fields.Add(field.get());
    }
  }
}

// Every field takes the text and picture kinds of the list.
bool ChangeFields(CZTModel* model, CXObjVector& fields, const CStdPropList& list) {
  CXPropList kinds;
  for (EXProperty kind : {XP_TEXT, XP_TEXT_SHADOW, XP_IMAGE})
    if (XProperty* property = list.Find(kind)) kinds.Add(property);
  if (kinds.IsEmpty() || fields.GetSize() == 0) return false;
  bool changed = false;
  fields.Restart();
  for (XPtr<vlx::XObj> field; fields.GetNext(&field);)
    if (field) changed |= model->ApplyProperties(field.get(), &kinds, kPropertyHint, 0);
  return changed;
}

}  // namespace

// --- the selection tools' common part ---

bool CSelController::AnalyzeSelectionProperties(IXPropAnalyzer* receiver, IXPropSelector* selector) {
  CZTSelection* selection = GetSelection();
  if (!selection || selection->IsEmpty()) return false;
  for (CZTElement* element : selection->GetSelectionList())
    if (auto* proped = dynamic_cast<XProped*>(element ? element->GetXObj() : nullptr))
      proped->GetProps(0, receiver, selector);
  return true;
}

void CSelController::GetProps(LONG, IXPropAnalyzer* receiver, IXPropSelector* selector) {
  if (CanAnalyzeProperties()) AnalyzeSelectionProperties(receiver, selector);
}

bool CSelController::ApplyPropertyToSelection(XProperty* property, LONG mask) {
  CZTModel* model = GetModel();
  CZTSelection* selection = GetSelection();
  if (!model || !property || !selection || selection->IsEmpty()) return false;
  // The step ends after the mask is back: the panel analyses again when it ends.
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_PROPERTIES));
  CMaskScope scope(property, mask);
  return model->SetPropertyOnSelection(selection, property);
}

bool CSelController::ApplyPropertiesToSelection(CStdPropList* list, EApplyMode mode) {
  CZTModel* model = GetModel();
  CZTSelection* selection = GetSelection();
  if (!model || !list || list->IsEmpty() || !selection || selection->IsEmpty()) return false;
  // A sheet that formats boxes alone keeps their contents out; no such sheet exists here yet.
  const bool withContents = true;
  CZTElementList targets(false);
  for (CZTElement* element : selection->GetSelectionList()) {
    auto* box = dynamic_cast<CZTBox*>(element);
    if (!box || element->GetType() != eztBox) {
      targets.AddTail(element);
      continue;
    }
    if ((mode & eamScopeMask) == eamSelectionWithInner && box->IsMRBInnerBox())
      if (CZTBox* head = static_cast<CZTMRBInnerBox*>(box)->GetMRBHeadBox()) box = head;
    if (withContents) CollectBoxContent(box, &targets, nullptr);
    targets.AddTail(box);
  }
  CXPropList properties;
  FillXPropList(*list, properties);
  return model->SetPropertiesOnElements(targets, &properties);
}

// --- the select tool ---

bool CSelectController::preAnalyze(XProperty*) { return !IsChartLocked(); }

void CSelectController::getPropsDescription(CString& title) {
  title = ViewString(IsSelectionEmpty() ? IDS_STATIONERY_PROPERTIES : IDS_OBJECT_PROPERTIES);
}

bool CSelectController::setXProp(XProperty* property, LONG mask) {
  if (!property || IsChartLocked()) return false;
  return IsSelectionEmpty() ? ApplyPropertyToSubChart(property, mask) : ApplyPropertyToSelection(property, mask);
}

bool CSelectController::ApplyPropertyToSubChart(XProperty* property, LONG mask) {
  CZTModel* model = GetModel();
  CZentaraView* view = GetView();
  XChSubChart* subChart = view ? view->GetXSubChart() : nullptr;
  if (!model || !property || !subChart) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_PROPERTIES));
  CMaskScope scope(property, mask);
  return model->DoCommandOnObject(subChart, property, kPropertyHint, 0);
}

bool CSelectController::ApplyListToSubChart(CStdPropList* list) {
  CZTModel* model = GetModel();
  CZentaraView* view = GetView();
  XChSubChart* subChart = view ? view->GetXSubChart() : nullptr;
  if (!model || !list || list->IsEmpty() || !subChart) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_PROPERTIES));
  CXPropList properties;
  FillXPropList(*list, properties);
  return model->ApplyProperties(subChart, &properties, kPropertyHint, 0);
}

bool CSelectController::ApplyPropertyToSelection(XProperty* property, LONG mask) {
  CZTModel* model = GetModel();
  CZTSelection* selection = GetSelection();
  XProject* project = GetXProject();
  if (!model || !property || !project || !selection || selection->IsEmpty()) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_PROPERTIES));
  const bool applied = CSelController::ApplyPropertyToSelection(property, mask);
  if (!IsTextKind(property) || !(selection->IsPositions() && HasFieldDefs(project))) return applied;
  CZTElementList fields(false);
  std::vector<CZTLabel*> labels;
  for (CZTElement* element : selection->GetSelectionList())
    if (element && element->GetType() == eztBox) CollectBoxContent(static_cast<CZTBox*>(element), &fields, &labels);
  CMaskScope scope(property, mask);
  bool changed = false;
  for (CZTLabel* label : labels) changed |= model->DoCommandOnObject(label->GetLSItem(), property, kPropertyHint, 0);
  if (!fields.IsEmpty()) {
    CXPropList one(property);
    changed |= model->SetPropertiesOnElements(fields, &one);
  }
  return changed || applied;
}

bool CSelectController::ApplyPropertiesToSelection(CStdPropList* list, EApplyMode mode) {
  CZTModel* model = GetModel();
  CZTSelection* selection = GetSelection();
  XProject* project = GetXProject();
  if (!model || !list || !project || !selection || selection->IsEmpty()) return false;
  CWaitCursor wait;
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_PROPERTIES));
  bool changed = CSelController::ApplyPropertiesToSelection(list, mode);
  CXPropList texts;
  FillTextKinds(*list, texts);
  if (texts.IsEmpty() || !selection->IsPositions()) return changed;
  CZTElementList fields(false);
  std::vector<CZTLabel*> labels;
  for (CZTElement* element : selection->GetSelectionList())
    if (element && element->GetType() == eztBox) CollectBoxContent(static_cast<CZTBox*>(element), &fields, &labels);
  if (!fields.IsEmpty()) changed |= model->SetPropertiesOnElements(fields, &texts);
  for (CZTLabel* label : labels)
    for (EXProperty kind : {XP_TEXT, XP_TEXT_SHADOW})
      if (XProperty* property = list->Find(kind))
        changed |= model->DoCommandOnObject(label->GetLSItem(), property, kPropertyHint, 0);
  return changed;
}

void CSelectController::CollectSelectedFields(const CZTSelection& selection, CZTElementList& fields) {
  for (CZTElement* element : selection.GetSelectionList())
    if (element && element->GetType() == eztBox) CollectBoxContent(static_cast<CZTBox*>(element), &fields, nullptr);
}

bool CSelectController::AnalyzeSelectionProperties(IXPropAnalyzer* receiver, IXPropSelector* selector) {
  if (!CSelController::AnalyzeSelectionProperties(receiver, selector)) return false;
  CZTSelection* selection = GetSelection();
  if (!selection->IsPositions() || !HasFieldDefs(GetXProject())) return true;
  CZTElementList fields(false);
  CollectSelectedFields(*selection, fields);
  for (CZTElement* field : fields)
    if (auto* proped = dynamic_cast<XProped*>(field->GetXObj())) proped->GetProps(0, receiver, selector);
  return true;
}

void CSelectController::GetProps(LONG, IXPropAnalyzer* receiver, IXPropSelector* selector) {
  if (!CanAnalyzeProperties() || IsChartLocked() || AnalyzeSelectionProperties(receiver, selector)) return;
  CZentaraView* view = GetView();
  if (auto* proped = dynamic_cast<XProped*>(view ? view->GetXSubChart() : nullptr)) proped->GetProps(0, receiver, selector);
}

bool CSelectController::getFieldPropList(XChFieldDef* def, CStdPropList* list, const EXProperty* kinds) {
  CZTSelection* selection = GetSelection();
  if (!def || !list || !kinds || !selection) return true;
  for (CZTElement* element : selection->GetSelectionList()) {
    auto* box = dynamic_cast<CZTBox*>(element);
    XChPosition* position = box && element->GetType() == eztBox ? box->GetXPosition() : nullptr;
    XPtr<XChField> field;
    if (!position || !position->GetField(def->GetId(), &field) || !field) continue;
    for (const EXProperty* kind = kinds; *kind != EXProperty(-1); ++kind) {
      XPtr<XProperty> property;
      if (XCreateProp(&property, *kind) && property && GetObjectProp(field.get(), property.get())) list->Add(property.get());
    }
  }
  return true;
}

void CSelectController::setFieldPropList(XChFieldDef* def, CStdPropList* list) {
  CZTModel* model = GetModel();
  CZTSelection* selection = GetSelection();
  if (!def || !list || list->IsEmpty() || !model || !selection || IsChartLocked()) return;
  CXObjVector fields;
  for (CZTElement* element : selection->GetSelectionList()) {
    auto* box = dynamic_cast<CZTBox*>(element);
    XChPosition* position = box && element->GetType() == eztBox ? box->GetXPosition() : nullptr;
    XPtr<XChField> field;
    if (position && position->GetField(def->GetId(), &field) && field) fields.Add(field.get());
  }
  if (fields.GetSize() == 0) return;
  CZTTransaction step(model, ViewString(IDS_STEP_FIELDS_PROPERTIES));
  CXPropList properties;
  FillXPropList(*list, properties);
  model->ChangeProperties(&fields, &properties, kPropertyHint, 0);
}

bool CSelectController::CollectSelectionProps(std::map<LONG, std::unique_ptr<CStdPropList>>& result) {
  CZTSelection* selection = GetSelection();
  if (!GetDragState() || !selection || selection->IsEmpty()) return false;
  const auto listOf = [&result](LONG key) -> CStdPropList& {
    auto& held = result[key];
    if (!held) held = std::make_unique<CStdPropList>();
    return *held;
  };
  for (CZTElement* element : selection->GetSelectionList()) {
    auto* box = dynamic_cast<CZTBox*>(element);
    XChPosition* position = box && element->GetType() == eztBox ? box->GetXPosition() : nullptr;
    if (!position) continue;
    XPtr<XIterator> fields;
    position->EnumFields(&fields);
    for (const auto& item : Items(fields.get())) {
      XPtr<XChField> field(item.get());
      XPtr<XChFieldDef> def;
      auto* proped = dynamic_cast<XProped*>(item.get());
      if (!field || !proped || !field->GetFieldDef(&def) || !def || def->GetId() < 0) continue;
      CStdPropList own;
      CListPropAnalyzer analyzer(&own);
      proped->GetProps(0, &analyzer, nullptr);
      if (!own.IsEmpty()) MergePropLists(listOf(def->GetId()), own);
    }
  }
  CStdPropList whole;
  CListPropAnalyzer analyzer(&whole);
  CSelController::AnalyzeSelectionProperties(&analyzer, nullptr);
  if (!whole.IsEmpty()) MergePropLists(listOf(-1), whole);
  return true;
}

bool CSelectController::ApplyFieldPropsToSubChart(CStdPropList* list) {
  CZTModel* model = GetModel();
  CZentaraView* view = GetView();
  XProject* project = GetXProject();
  if (!model || !view || !GetZTChart() || !project || !list) return false;
  const CCmnFieldDefList defs(project);
  if (defs.empty()) return false;
  CXObjVector fields;
  CollectDefinedFields(PositionsOf(view->GetXSubChart()), defs, kFieldFilter, fields);
  return ChangeFields(model, fields, *list);
}

bool CSelectController::ApplyFieldPropsToChart(CStdPropList* list) {
  CZTModel* model = GetModel();
  XChart* chart = GetXChart();
  XProject* project = GetXProject();
  if (!model || !chart || !project || !list || list->IsEmpty()) return false;
  const CCmnFieldDefList defs(project);
  if (defs.empty()) return false;
  CWaitCursor wait;
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_PROPERTIES));
  XPtr<XIterator> subCharts;
  chart->EnumSubCharts(&subCharts);
  bool changed = false;
  for (const auto& item : Items(subCharts.get())) {
    CXObjVector fields;
    CollectDefinedFields(PositionsOf(XPtr<XChSubChart>(item.get()).get()), defs, kFieldFilter, fields);
    changed |= ChangeFields(model, fields, *list);
  }
  return changed;
}

bool CSelectController::ApplyLayoutTextStyles(CStdPropList* list, const std::vector<XPtr<XChPosition>>& positions) {
  CZTModel* model = GetModel();
  if (!model || !GetView() || !GetXProject() || !list || (!list->Find(XP_TEXT) && !list->Find(XP_TEXT_SHADOW)))
    return false;
  bool changed = false;
  for (const auto& position : positions) {
    // The boxes that share a layout keep it: this box takes a copy of its own.
    XPtr<vlxl6::ILSBoxLayout> copy;
    const int kind = CopyBoxFieldLayout(position.get(), &copy);
    if (kind <= 0) continue;
    vlxutils::SetL6DesignMode(copy.get(), true);
    const bool styled = StyleLayoutTexts(copy.get(), *list);
    vlxutils::SetL6DesignMode(copy.get(), false);
    if (styled) changed |= model->ChangeProperties(position.get(), BoxFieldLayoutProperty(copy.get(), kind).get(), kPropertyHint, 0);
  }
  return changed;
}

// --- the chart's defaults ---

namespace {

// What the default appliers write to: by what is selected (scope 0), the fixed targets of scopes
// 1 and 3, or nothing.
struct CDefaultTargets {
  bool freeLines = false, auxLines = false, connectors = false;
  bool freeBoxes = false, positions = false, comments = false;
};

CDefaultTargets TargetsOf(const CZTElementList& selected, EApplyMode mode, bool lines) {
  CDefaultTargets targets;
  switch (mode & eamScopeMask) {
    case eamSelection:
      if (lines) {
        targets.auxLines = CZTSelection::IsAuxLines(selected);
        targets.freeLines = CZTSelection::IsFreeLines(selected);
        targets.connectors = CZTSelection::IsConnectors(selected);
      } else {
        targets.freeBoxes = CZTSelection::IsFreeBoxes(selected);
        targets.positions = CZTSelection::IsPositions(selected);
        targets.comments = CZTSelection::IsComments(selected);
      }
      break;
    case eamSubChart:
    case eamChart:
      if (lines) targets.connectors = targets.auxLines = true;
      else targets.positions = true;
      break;
    default:
      break;
  }
  return targets;
}

}  // namespace

bool CSelectController::ApplyDefaults(CStdPropList* list, EApplyMode mode, int which) {
  XChart* chart = GetXChart();
  CZTModel* model = GetModel();
  CZTSelection* selection = GetSelection();
  CZentaraView* view = GetView();
  if (!chart || !model || !selection || !list || list->IsEmpty() || (which == eamLineDefaults && !view)) return false;
  const CDefaultTargets targets = TargetsOf(selection->GetSelectionList(), mode, which == eamLineDefaults);
  XProject* project = GetXProject();
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_DEFAULT_PROPERTIES));
  std::vector<XPtr<vlx::XObj>> fieldDefs;
  if (project && which != eamLineDefaults) {
    XPtr<XIterator> defs;
    project->EnumFieldDefs(&defs);
    fieldDefs = Items(defs.get());
  }
  std::vector<XPtr<vlx::XObj>> designs;
  if (which == eamTextDefaults) {
    XPtr<XIterator> all;
    chart->EnumBoxDesigns(&all);
    designs = Items(all.get());
  }
  list->ForEach([&](XProperty* property) {
    if (which == eamLineDefaults) {
      if (targets.freeLines) chart->SetDrawingDefault(1, property);
      if (targets.auxLines) chart->SetGeneralDrawingDefault(property);
      if (targets.connectors) view->SetChartDefault(property);
      return;
    }
    if (targets.freeBoxes) {
      if (which == eamBoxDefaults)
        for (LONG kind = 2; kind <= 6; ++kind) chart->SetDrawingDefault(kind, property);
      else
        chart->SetDrawingDefault(4, property);
    }
    if (targets.comments) chart->SetDrawingDefault(7, property);
    if (!targets.positions) return;
    if (which == eamBoxDefaults) {
      if (property->GetPropId() != XP_IMAGE) {
        chart->SetBoxDefault(-1, -1, property);
        return;
      }
      for (const auto& item : fieldDefs)
        if (XPtr<XChFieldDef> def(item.get()); def && def->GetType() == eftPicture)
          chart->SetBoxDefault(-1, def->GetId(), property);
      return;
    }
    if (!IsTextKind(property)) return;
    for (const auto& item : designs) {
      XPtr<XChBoxDesign> design(item.get());
      if (!design) continue;
      for (const auto& def : fieldDefs)
        if (XPtr<XChFieldDef> field(def.get()); field) chart->SetBoxDefault(design->GetLevel(), field->GetId(), property);
    }
  });
  // The views read the defaults again.
  model->DoCommand(CZTCommand(static_cast<vlx::XObj*>(nullptr), 0, kPropertyHint));
  return false;
}

bool CSelectController::ApplyLineDefaults(CStdPropList* list, EApplyMode mode) {
  return ApplyDefaults(list, mode, eamLineDefaults);
}

bool CSelectController::ApplyBoxDefaults(CStdPropList* list, EApplyMode mode) {
  return ApplyDefaults(list, mode, eamBoxDefaults);
}

bool CSelectController::ApplyTextDefaults(CStdPropList* list, EApplyMode mode) {
  return ApplyDefaults(list, mode, eamTextDefaults);
}

// --- sub-charts and the whole chart ---

bool CSelectController::ApplyToSubChartPositions(CStdPropList* list) {
  CZTModel* model = GetModel();
  CZentaraView* view = GetView();
  XChSubChart* subChart = view ? view->GetXSubChart() : nullptr;
  if (!model || !subChart || !list || list->IsEmpty()) return false;
  CXObjVector positions;
  for (const auto& position : PositionsOf(subChart)) positions.Add(position.get());
  if (positions.GetSize() == 0) return false;
  CXPropList properties;
  FillXPropList(*list, properties);
  return model->ChangeProperties(&positions, &properties, kPropertyHint, 0);
}

bool CSelectController::ApplyToPositionsAndConnectors(XChSubChart* subChart, CStdPropList* list) {
  CZTModel* model = GetModel();
  if (!model || !subChart || !list || list->IsEmpty()) return false;
  CXPropList properties;
  FillXPropList(*list, properties);
  CZTTransaction step(model, u"");
  bool changed = false;
  const auto positions = PositionsOf(subChart);
  for (const auto& position : positions) changed |= model->ApplyProperties(position.get(), &properties, kPropertyHint, 0);
  for (const auto& position : positions) {
    XPtr<XIterator> connectors;
    position->EnumConnectors(&connectors);
    for (const auto& connector : Items(connectors.get()))
      changed |= model->ApplyProperties(connector.get(), &properties, kPropertyHint, 0);
  }
  return changed;
}

bool CSelectController::ApplyToSubChartPositionsAndConnectors(CStdPropList* list) {
  CZentaraView* view = GetView();
  return view && ApplyToPositionsAndConnectors(view->GetXSubChart(), list);
}

bool CSelectController::ApplyToAllPositionsAndConnectors(CStdPropList* list, bool* changed) {
  XChart* chart = GetXChart();
  CZTModel* model = GetModel();
  if (!chart || !model || !list || list->IsEmpty()) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_PROPERTIES));
  XPtr<XIterator> subCharts;
  chart->EnumSubCharts(&subCharts);
  bool any = false;
  for (const auto& item : Items(subCharts.get()))
    if (XPtr<XChSubChart> subChart(item.get()); subChart) any |= ApplyToPositionsAndConnectors(subChart.get(), list);
  if (changed) *changed = any;
  return true;
}

bool CSelectController::ApplyToAllSubCharts(CStdPropList* list) {
  XChart* chart = GetXChart();
  CZTModel* model = GetModel();
  if (!chart || !model || !GetXProject() || !list || list->IsEmpty()) return false;
  CXPropList properties;
  FillXPropList(*list, properties);
  XPtr<XIterator> subCharts;
  chart->EnumSubCharts(&subCharts);
  bool result = false;
  for (const auto& subChart : Items(subCharts.get()))
    result = model->ApplyProperties(subChart.get(), &properties, kPropertyHint, 0);
  return result;
}

bool CSelectController::ApplyToSubChartTree(CStdPropList* list) {
  XChart* chart = GetXChart();
  CZTModel* model = GetModel();
  XPtr<XChSubChart> root;
  if (!chart || !model || !list || list->IsEmpty() || !chart->GetMainSubChart(&root) || !root) return false;
  CXPropList properties;
  FillXPropList(*list, properties);
  bool changed = false;
  // Depth first with a stack of its own, at any depth of sub-charts.
  std::vector<XPtr<XChSubChart>> pending{root};
  while (!pending.empty()) {
    XPtr<XChSubChart> subChart = pending.back();
    pending.pop_back();
    for (const auto& position : PositionsOf(subChart.get()))
      changed |= model->ApplyProperties(position.get(), &properties, kPropertyHint, 0);
    XPtr<XIterator> children;
    if (!subChart->EnumChildSubCharts(&children)) continue;
    auto items = Items(children.get());
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      if (XPtr<XChSubChart> child(it->get()); child) pending.push_back(child);
  }
  return changed;
}

// --- the panel's lists ---

bool CSelectController::setStdPropList(CStdPropList* list, EApplyMode mode) {
  CZTModel* model = GetModel();
  if (!model || !GetView() || !GetZTChart() || !list || IsChartLocked()) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_PROPERTIES));
  if (mode & eamDefaults) {
    step.SetText(ViewString(IDS_STEP_CHANGE_DEFAULT_PROPERTIES), true);
    const int kinds = mode & (eamLineDefaults | eamBoxDefaults | eamTextDefaults);
    if (!kinds || (kinds & eamLineDefaults)) ApplyLineDefaults(list, mode);
    if (!kinds || (kinds & eamBoxDefaults)) ApplyBoxDefaults(list, mode);
    if (!kinds || (kinds & eamTextDefaults)) ApplyTextDefaults(list, mode);
  }
  const EApplyMode scope = EApplyMode(mode & eamScopeMask);
  switch (scope) {
    case eamSelection:
    case eamSelectionWithInner:
      return IsSelectionEmpty() ? ApplyListToSubChart(list) : ApplyPropertiesToSelection(list, scope);
    case eamSubChart: {
      // Whether anything changed, so that the panel does not take a refused change for done.
      bool changed = ApplyToSubChartPositions(list);
      changed |= ApplyFieldPropsToSubChart(list);
      changed |= ApplyToSubChartPositionsAndConnectors(list);
      changed |= ApplyLayoutTextStyles(list, PositionsOf(GetView()->GetXSubChart()));
      return changed;
    }
    case eamChart: {
      bool changed = false;
      {
        CZTTransaction tree(model, ViewString(IDS_STEP_CHANGE_PROPERTIES));
        changed = ApplyToSubChartTree(list);
      }
      changed |= ApplyFieldPropsToChart(list);
      bool more = false;
      ApplyToAllPositionsAndConnectors(list, &more);
      changed |= ApplyLayoutTextStyles(list, AllPositionsOf(GetXChart()));
      return changed || more;
    }
    case eamSubChartOwn:
      return ApplyListToSubChart(list);
    case eamAllSubCharts:
      return ApplyToAllSubCharts(list);
    default:
      return false;
  }
}

// --- chart styles of groups ---

void CSelectController::GetCommonGroupStyle(int& style) const {
  style = -1;
  CZTSelection* selection = GetSelection();
  if (!selection) return;
  bool first = true;
  for (CZTElement* element : selection->GetSelectionList()) {
    auto* box = dynamic_cast<CZTBox*>(element);
    if (!box || element->GetType() != eztBox || !box->GetXPosition()) continue;
    // A box without a parent is in no group and shares no style.
    const int own = box->GetParent() ? box->GetGroupStyle() : -1;
    if (first) {
      style = own, first = false;
    } else if (own != style) {
      style = -1;
      return;
    }
  }
}

bool CSelectController::ApplyChartStyleToGroups(LONG style) {
  CZTModel* model = GetModel();
  CZTSelection* selection = GetSelection();
  if (!model || !selection) return false;
  // The selected boxes by their parent box, in the order the parents are met.
  std::vector<std::pair<CZTBox*, std::vector<XChPosition*>>> groups;
  for (CZTElement* element : selection->GetSelectionList()) {
    auto* box = dynamic_cast<CZTBox*>(element);
    if (!box || element->GetType() != eztBox || !box->GetXPosition()) continue;
    CZTBox* parent = box->GetParentBox(false);
    auto group = std::find_if(groups.begin(), groups.end(), [parent](const auto& held) { return held.first == parent; });
    if (group == groups.end()) group = groups.insert(groups.end(), {parent, {}});
    group->second.push_back(box->GetXPosition());
  }
  if (groups.empty()) return false;
  CZTTransaction step(model, ViewString(IDS_STEP_CHANGE_CHART_STYLE));
  for (const auto& [parent, positions] : groups) model->ArrangePositions(positions, style);
  return step.End() == 0;
}
