// New persons and auxiliary lines, deleting objects and moving selected boxes.
#include <algorithm>
#include <set>
#include <string>

#include "VLZtxx/records/CAuxLineStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/lines/CZTConnectorSegment.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/XChartApp.h"
#include "document/DocumentHost.h"
#include "VLZtxx/records/CPosLayout.h"
#include "document/ModelProperties.h"
#include "document/ModelStrings.h"
#include "document/XPropList.h"
#include "document/ZTModel.h"
#include "document/ZTTransaction.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"
#include "vlx/XData.h"
#include "vlx/XProperty.h"

namespace {

constexpr LONG kGroupingNode = 6, kRootBox = 5;
constexpr int kInnerBoxDrop = 6;

// Positions count their ancestors that are boxes, grouping nodes come first, other objects
// between them. The walk up ends on a cycle as well as at the top.
int LevelOf(vlx::XObj* object) {
  auto* position = dynamic_cast<XChPosition*>(object);
  if (!position) return 0;
  const LONG kind = position->GetKind();
  if (kind == kGroupingNode || kind == kRootBox) return -1;
  int level = 1;
  std::set<XChPosition*> seen{position};
  XPtr<XChPosition> up(position);
  for (XPtr<XChPosition> parent; up->GetParent(&parent) != -1 && parent && seen.insert(parent.get()).second; up = parent) {
    const LONG parentKind = parent->GetKind();
    if (parentKind != kGroupingNode && parentKind != kRootBox) ++level;
  }
  return level;
}

}  // namespace

bool CZTModel::NewPerson(XChPosition* box, XChPerson** out, const CXFieldValVector* values) {
  if (out) *out = nullptr;
  XPtr<XChScenario> scenario;
  XPtr<XChOffice> office;
  if (!m_project || !box || !box->GetScenario(&scenario) || !scenario || !box->GetOffice(&office) || !office) return false;
  CZTTransaction step(this, ModelString(IDS_NEW_PERSON));
  XPtr<XChPerson> person;
  if (scenario->CreatePerson(&person) < 0 || !person ||
      !RunCommand(CZTCommand(XCommand(kAssignCode, person.get(), office.get()), 0, 6))) {
    step.Rollback();
    return false;
  }
  if (values) SetPersonFieldValues(person.get(), values);
  XObjCopyRef(person.get(), out);
  return true;
}

bool CZTModel::NewPerson(XChScenario* scenario, XChPerson** out) {
  if (out) *out = nullptr;
  if (!m_project || !scenario) return false;
  CZTTransaction step(this, ModelString(IDS_NEW_PERSON));
  XPtr<XChPerson> person;
  if (scenario->CreatePerson(&person) < 0 || !person) {
    step.Rollback();
    return false;
  }
  XObjCopyRef(person.get(), out);
  return true;
}

bool CZTModel::PutObjectIntoBox(vlx::XObj* object, XChPosition* position) {
  XPtr<XChOffice> office;
  if (!position || !position->GetOffice(&office) || !office) return false;
  XVariant contents;
  if (object) contents.SetObject(object);
  return ChangeContents(contents, office.get(), 6, 0);
}

bool CZTModel::InsertAuxLine(CXPropList* properties, XChPosition* from, XChPosition* to, LONG fromAnchor, LONG toAnchor) {
  XPtr<XChart> chart;
  m_lastInserted = nullptr;
  if (!m_project || !from || !to || from == to || !from->GetChart(&chart) || !chart) return false;
  CZTTransaction step(this, ModelString(IDS_INSERT_AUX_LINE));
  XPtr<XChAuxLine> line;
  XPtr<XChRecord> one, two;
  bool made = chart->CreateAuxLine(&line) && line;
  if (made && properties && !properties->IsEmpty()) made = ChangeProperties(static_cast<vlx::XObj*>(line.get()), properties, 1, 0);
  if (made && from->GetRecord(&one) && one && to->GetRecord(&two) && two) {
    CAuxLineStyle ends(CAuxLineStyle::M_POSITION_ONE | CAuxLineStyle::M_EDGE_ONE | CAuxLineStyle::M_POSITION_TWO |
                       CAuxLineStyle::M_EDGE_TWO);
    ends.positionOne = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(one.get()));
    ends.edgeOne = static_cast<EBoxEdge>(fromAnchor);
    ends.positionTwo = XPtr<vlx::XObj>(static_cast<vlx::XObj*>(two.get()));
    ends.edgeTwo = static_cast<EBoxEdge>(toAnchor);
    made = ChangeProperties(static_cast<vlx::XObj*>(line.get()), MakeProperty(XP_AUX_LINE, ends).get(), 1, 0);
  }
  if (!made) step.Rollback();
  else m_lastInserted = static_cast<vlx::XObj*>(line.get());
  return made;
}

bool CZTModel::DeleteObjects(XIterator* objects, LONG hint, CZTChart* chart) {
  if (!m_project || !objects || !objects->Restart() || objects->GetSize() == 0) return false;
  std::vector<std::pair<int, XPtr<vlx::XObj>>> ordered;
  for (XPtr<vlx::XObj> item; objects->GetNext(&item);)
    if (item) ordered.emplace_back(LevelOf(item.get()), item);
  // A branch goes before the boxes below it, so that none of them is deleted twice.
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  CXObjVector targets;
  for (const auto& [level, object] : ordered) targets.Add(object.get());
  CZTTransaction step(this, ModelString(IDS_DELETE_OBJECTS));
  if (chart) UnanchorObjects(objects, chart, hint);
  CZTCommand remove(static_cast<vlx::XObj*>(&targets), 0, hint);
  remove.kind = kDeleteCode;
  const bool deleted = RunCommand(remove);
  if (!deleted) step.Rollback();
  return deleted;
}

LONG CZTModel::PlacementOfDropAction(int dropAction) {
  switch (dropAction) {
    case 1: return 2;
    case 2:
    case 4:
    case 7: return 1;
    case 3:
    case 5:
    case 6:
    case 8: return 0;
    default: return -1;
  }
}

bool CZTModel::MoveSelectedObjects(XIterator* objects, XChPosition* target, int dropAction, bool multiRecord) {
  if (!m_project || !objects || dropAction == 0 || !objects->Restart() || objects->GetSize() == 0) return false;
  CZTTransaction step(this, ModelString(IDS_MOVE_SELECTED_OBJECTS));
  if (multiRecord || dropAction == kInnerBoxDrop) {
    CPosLayout layout(CPosLayout::M_MULTI_RECORD);
    layout.flags = dropAction == kInnerBoxDrop ? DWORD(CPosLayout::F_MULTI_RECORD) : 0;
    ChangeProperties(objects, MakeProperty(XP_POS_LAYOUT, layout).get(), 6, 0);
  }
  CZTCommand move(XCommand(kMoveBoxesCode, nullptr, objects), 0, 2);
  move.value.SetObjectWord(target, PlacementOfDropAction(dropAction));
  const bool moved = RunCommand(move);
  if (!moved) step.Rollback();
  return moved;
}

bool CZTModel::InsertFloatingObject(CXPropList* properties, vlx::XObj* container, LONG hint, LONG content) {
  m_lastInserted = nullptr;
  XProperty* drawingProperty = properties ? properties->Find(XP_DRAWING) : nullptr;
  auto* subChart = dynamic_cast<XChSubChart*>(container);
  XPtr<XChart> chart;
  if (subChart) subChart->GetChart(&chart);
  else chart = XPtr<XChart>(dynamic_cast<XChart*>(container));
  if (!m_project || !drawingProperty || !chart) return false;
  CZTTransaction step(this, ModelString(IDS_INSERT_FLOATING_OBJECT), hint);
  XPtr<XChDrawing> drawing;
  if (chart->CreateDrawing(&drawing, subChart, content) < 0 || !drawing) {
    step.Rollback();
    return false;
  }
  const LONG members = drawingProperty->GetMembers();
  drawingProperty->SetMembers((members | 0x1) & ~0x8);
  bool made = ChangeProperties(static_cast<vlx::XObj*>(drawing.get()), drawingProperty, 3, 0);
  drawingProperty->SetMembers(members);
  const EXProperty* kinds = nullptr;
  auto* proped = dynamic_cast<XProped*>(drawing.get());
  if (made && proped && proped->GetPropIds(&kinds) > 0) made = ChangeProperties(static_cast<vlx::XObj*>(drawing.get()), properties, 3, 0);
  if (!made) {
    step.Rollback();
    return false;
  }
  m_lastInserted = drawing.get();
  return true;
}

XChSubChart* CZTModel::InsertSubChartBreak(XChPosition* box, bool /*peersAndAbove*/, const WCHAR* name, LONG option) {
  constexpr LONG kSubChartsHint = 2;
  // A box that cannot root the sub-chart asked for opens no step: an empty one would stand in
  // the undo list, and rolling one back inside a larger edit would undo the whole edit.
  if (!m_project || !box || !box->CanCreateSubChart(true) || !box->CanCreateSubChart(option != 0)) return nullptr;
  CZTTransaction step(this, ModelString(IDS_INSERT_SUBCHART_BREAK));
  XPtr<XChart> chart;
  XPtr<XChSubChart> old, made;
  box->GetChart(&chart);
  box->GetSubChart(&old);
  if (!chart || !box->CreateSubChart(&made, option != 0) || !made) return nullptr;
  CString text(name ? name : u"");
  if (text.IsEmpty()) {
    XPtr<XIterator> subCharts;
    chart->EnumSubCharts(&subCharts);
    text = ModelString(IDS_SUBCHART_NAME);
    text.Replace(u"%d", FromUtf8(std::to_string(XIterCount(subCharts))));
  }
  RenameSubChart(text, made.get());
  std::vector<XChSubChart*> both{made.get()};
  if (old) both.push_back(old.get());
  if (old) LayOutSplitCharts(both);
  SetPageSize(both, 0.0, 0.0);
  m_project->SetUpdateHint(kSubChartsHint, true);
  // The project holds the new sub-chart; the caller gets it without a reference of its own.
  return made.get();
}

void CZTModel::CPendingBreaks::Add(std::vector<XPtr<XChSubChart>>& into, std::set<XChSubChart*>& seen,
                                   const std::vector<XChSubChart*>& subCharts) {
  for (XChSubChart* subChart : subCharts)
    if (subChart && seen.insert(subChart).second) into.emplace_back(subChart);
}

CZTModel::CBreakBatch::CBreakBatch(CZTModel* model) : m_model(model && !model->m_pendingBreaks ? model : nullptr) {
  if (m_model) m_model->m_pendingBreaks = std::make_unique<CPendingBreaks>();
}

CZTModel::CBreakBatch::~CBreakBatch() {
  if (!m_model) return;
  const std::unique_ptr<CPendingBreaks> pending = std::move(m_model->m_pendingBreaks);
  const auto plain = [](const std::vector<XPtr<XChSubChart>>& held) {
    std::vector<XChSubChart*> list;
    for (const XPtr<XChSubChart>& subChart : held) list.push_back(subChart.get());
    return list;
  };
  if (!pending->layOut.empty()) m_model->LayOutSplitCharts(plain(pending->layOut));
  if (!pending->pages.empty()) m_model->SetPageSize(plain(pending->pages), 0.0, 0.0);
}

void CZTModel::LayOutSplitCharts(const std::vector<XChSubChart*>& subCharts) {
  if (m_pendingBreaks) {
    m_pendingBreaks->Add(m_pendingBreaks->layOut, m_pendingBreaks->laidOut, subCharts);
    return;
  }
  IZentaraDocHost* host = GetZentaraDocHost();
  if (!host || !host->GetOptions().optimizeLayoutMode) return;
  // The chart in front is laid out at once; the others when a window first shows them.
  XChartApp* hub = AfxGetChartApp();
  CZTView* view = hub ? hub->getActiveView() : nullptr;
  CZTChart* shown = view ? view->GetZTChart() : nullptr;
  for (XChSubChart* subChart : subCharts) {
    if (shown && shown->GetXSubChart() == subChart) {
      shown->OptimizeLayout();
      shown->RemoveSubchartFromOptimizeLayout();
    } else {
      CZTChart::AddSubchartToOptimizeLayout(m_project.get(), subChart->GetKey64());
    }
  }
}

bool CZTModel::ToggleElementHidden(CZTElement* element, bool hidden) {
  constexpr LONG kHiddenHint = 9;
  constexpr LONG kShowLine = 2, kHideLine = 1;
  if (!m_project || !element) return false;
  if (auto* segment = dynamic_cast<CZTConnectorSegment*>(element)) {
    if (segment->IsHidden() != hidden || !segment->GetXObj()) return false;
    CLineStyle line(CLineStyle::M_LINE_KIND);
    line.lineKind = hidden ? kShowLine : kHideLine;
    return ChangeProperties(segment->GetXObj(), MakeProperty(XP_LINE, line).get(), kHiddenHint, 0);
  }
  auto* box = dynamic_cast<CZTBox*>(element);
  if (!box || box->IsHiddenBox() != hidden || !box->GetXPosition()) return false;
  CPosLayout layout(CPosLayout::M_HIDDEN);
  layout.flags = hidden ? 0 : DWORD(CPosLayout::F_HIDDEN);
  return ChangeProperties(static_cast<vlx::XObj*>(box->GetXPosition()), MakeProperty(XP_POS_LAYOUT, layout).get(), kHiddenHint, 0);
}
