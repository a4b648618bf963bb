#include "files/earliest/CSaveErrors.h"

#include <vector>

#include "VLZtxx/CPosCountContext.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CDrawingStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "platform/ResModule.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"

namespace ZTX {
namespace {

constexpr UINT kNameText = 7002, kTitleText = 7003;
constexpr DWORD kKeptBoxFlag = 0x4;

struct CLevelWalk {
  LONG limit;
  CStdListIterator* deeper;
  vlxutils::CPositionLevels levels;
};

void collectDeeper(XChPosition* box, void* context) {
  auto* walk = static_cast<CLevelWalk*>(context);
  if (walk->levels.Of(box) > walk->limit) walk->deeper->push_back(XPtr<vlx::XObj>(box));
}

void collectUnkept(XChPosition* box, void* context) {
  if (!(box->GetFlags(0) & kKeptBoxFlag)) static_cast<CStdListIterator*>(context)->push_back(XPtr<vlx::XObj>(box));
}

std::vector<XPtr<vlx::XObj>> fieldDefs(XProject* project) {
  std::vector<XPtr<vlx::XObj>> all;
  XPtr<XIterator> defs;
  project->EnumFieldDefs(&defs);
  for (XPtr<vlx::XObj> def; defs && defs->GetNext(&def) && def;) all.push_back(def);
  return all;
}

LONG fieldDefCount(XProject* project) { return static_cast<LONG>(fieldDefs(project).size()); }

XPtr<XIterator> childSubCharts(XChSubChart* subChart) {
  XPtr<XIterator> children;
  if (!subChart || !subChart->EnumChildSubCharts(&children) || XIterCount(children) == 0) return nullptr;
  children->Restart();
  return children;
}

bool needsRebinding(XChDrawing* drawing) {
  CDrawingStyle style(CDrawingStyle::M_HOR_BINDING | CDrawingStyle::M_VERT_BINDING | CDrawingStyle::M_BINDING);
  drawing->GetDrawingStyle(style);
  return style.binding != BIND_BOX && (style.horBinding != BIND_LEFT || style.vertBinding != BIND_TOP);
}

void findBoundDrawings(XChSubChart* subChart, XProject* project, XPtr<ERebindDrawing>& error) {
  XPtr<XIterator> lists[2];
  subChart->EnumChartDrawings(&lists[0]);
  subChart->EnumDrawings(&lists[1]);
  for (XPtr<XIterator>& list : lists)
    for (XPtr<vlx::XObj> item; list && list->GetNext(&item) && item;) {
      auto* drawing = dynamic_cast<XChDrawing*>(item.get());
      if (!drawing || !needsRebinding(drawing)) continue;
      if (!error) error = XPtr<ERebindDrawing>(new ERebindDrawing(project));
      error->Add(item.get());
    }
}

}  // namespace

XPtr<XChSubChart> CSaveError::subChart() const {
  XPtr<XChSubChart> current;
  m_project->GetFirstSubChart(&current);
  return current;
}

void CSaveError::deleteListed(CStdListIterator& list) const {
  if (list.empty()) return;
  XPtr<CStdListIterator> targets(new CStdListIterator);
  targets->splice(targets->end(), list);
  m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(targets.get())));
}

bool EFieldDefLimit::Repair(LONG mode, double, double, double, double) {
  CAutoStdListIterator doomed;
  if (mode == -1) {
    const std::vector<XPtr<vlx::XObj>> all = fieldDefs(m_project.get());
    for (size_t index = kMost; index < all.size(); ++index) doomed.push_back(all[index]);
  } else if (XPtr<XChFieldDef> def; m_project->GetFieldDef(mode, &def) && def) {
    doomed.push_back(XPtr<vlx::XObj>(def.get()));
  }
  deleteListed(doomed);
  if (mode == -1 && fieldDefCount(m_project.get()) == 0) createDefaults();
  const LONG left = fieldDefCount(m_project.get());
  return left >= 1 && left <= kMost;
}

void EFieldDefLimit::createDefaults() const {
  struct CDefault {
    UINT name;
    DWORD schema;
    LONG owner;
  };
  for (const CDefault& made : {CDefault{kNameText, 0x702, 1}, CDefault{kTitleText, 0x601, 2}}) {
    XPtr<XChFieldDef> def;
    m_project->CreateFieldDef(&def, -1);
    if (!def) continue;
    CString name;
    AfxLoadString(made.name, name);
    m_project->ExecuteCommand(XCommand(name.GetString(), def.get()));
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::M_SCHEMA | CFieldDefStyle::M_OWNER);
    style.schema = static_cast<EFieldSchema>(made.schema);
    style.owner = static_cast<EFieldOwner>(made.owner);
    m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&style), def.get()));
  }
  XPtr<CStdListIterator> all(new CStdListIterator);
  for (const XPtr<vlx::XObj>& def : fieldDefs(m_project.get())) all->push_back(def);
  m_project->ExecuteCommand(XCommand(kAddMembersCode, all.get(), static_cast<XProject*>(m_project.get())));
}

bool EBoxLevelLimit::Repair(LONG mode, double, double, double, double) {
  const XPtr<XChSubChart> current = subChart();
  if (!current) return false;
  CLevelWalk walk{mode == -1 ? kDeepest : mode, &m_objects, {}};
  current->ForEachBox(collectDeeper, &walk, false, false);
  deleteListed(m_objects);
  return withinLimit();
}

bool EBoxLevelLimit::withinLimit() const {
  const XPtr<XChSubChart> current = subChart();
  return current && current->GetMaxLevel() <= kDeepest;
}

bool EChildSubChart::Repair(LONG mode, double a, double b, double w, double h) {
  const XPtr<XChSubChart> current = subChart();
  LONG before = -1;
  // A deletion that removes nothing ends the repair rather than repeating it.
  for (XPtr<XIterator> children = childSubCharts(current.get()); children;
       children = childSubCharts(current.get())) {
    const LONG count = XIterCount(children);
    if (count == before) break;
    before = count;
    CAutoStdListIterator doomed;
    children->Restart();
    for (XPtr<vlx::XObj> item; children->GetNext(&item) && item;) {
      if (auto* child = dynamic_cast<XChSubChart*>(item.get())) child->ForEachBox(collectUnkept, &m_objects, false, false);
      doomed.push_back(item);
    }
    deleteListed(doomed);
  }
  deleteListed(m_objects);
  if (childSubCharts(current.get())) return false;
  return mode == -1 || EBoxLevelLimit::Repair(mode, a, b, w, h);
}

void ERebindDrawing::Add(vlx::XObj* drawing) {
  for (const XPtr<vlx::XObj>& listed : m_drawings)
    if (listed.get() == drawing) return;
  m_drawings.push_back(XPtr<vlx::XObj>(drawing));
}

bool ERebindDrawing::Repair(LONG mode, double a, double b, double w, double h) {
  if (mode == -1) {
    deleteListed(m_drawings);
    return true;
  }
  if (mode != 0) return false;
  for (const XPtr<vlx::XObj>& drawing : m_drawings) rebind(drawing.get(), a, b, w, h);
  return true;
}

void ERebindDrawing::rebind(vlx::XObj* object, double a, double b, double w, double h) const {
  auto* drawing = dynamic_cast<XChDrawing*>(object);
  if (!drawing) return;
  CDrawingStyle style(0xFFF);
  drawing->GetDrawingStyle(style);
  XPropAuto<CPropT<CDrawingStyle, XP_DRAWING>> change(0);
  change.rect = style.rect;
  if (style.horBinding == BIND_CENTER || style.horBinding == BIND_RIGHT) {
    const double dx = style.horBinding == BIND_CENTER ? w * 0.5 : w;
    change.rect.left += dx;
    change.rect.right += dx;
    change.members |= CDrawingStyle::M_HOR_BINDING | CDrawingStyle::M_LEFT | CDrawingStyle::M_RIGHT;
  }
  if (style.vertBinding == BIND_TOP2 || style.vertBinding == BIND_MIDDLE || style.vertBinding == BIND_BOTTOM) {
    const double dy = style.vertBinding == BIND_TOP2 ? a + b : style.vertBinding == BIND_MIDDLE ? h * 0.5 : h;
    change.rect.top += dy;
    change.rect.bottom += dy;
    change.members |= CDrawingStyle::M_VERT_BINDING | CDrawingStyle::M_TOP | CDrawingStyle::M_BOTTOM;
  }
  change.horBinding = BIND_LEFT;
  change.vertBinding = BIND_TOP;
  m_project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&change), object));
}

bool CheckEarliestSave(XProject* project, XIterator** errors) {
  if (errors) *errors = nullptr;
  XPtr<CErrorList> list(new CErrorList);
  XPtr<XChSubChart> current;
  project->GetFirstSubChart(&current);
  if (!current) list->push_back(XPtr<vlx::XObj>(new EEmptySubChart(project)));
  if (childSubCharts(current.get())) list->push_back(XPtr<vlx::XObj>(new EChildSubChart(project)));
  const LONG defs = fieldDefCount(project);
  if (defs == 0 || defs > EFieldDefLimit::kMost) list->push_back(XPtr<vlx::XObj>(new EFieldDefLimit(project)));
  if (current && current->GetMaxLevel() > EBoxLevelLimit::kDeepest)
    list->push_back(XPtr<vlx::XObj>(new EBoxLevelLimit(project)));
  if (current) {
    XPtr<ERebindDrawing> rebind;
    findBoundDrawings(current.get(), project, rebind);
    if (rebind) list->push_back(XPtr<vlx::XObj>(rebind.get()));
  }
  if (list->empty()) return false;
  if (errors) XObjCopyRef(static_cast<XIterator*>(list.get()), errors);
  return true;
}

}  // namespace ZTX
