#include "VLZtxx/ChartUtils.h"

#include <algorithm>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProjectStyle.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "charts/auxlines/CAuxFmt.h"
#include "charts/copies/CPropCopier.h"
#include "orgdata/boxes/CPosition.h"
#include "orgdata/tree/CRecord.h"
#include "project/CProject.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XCast.h"
#include "vlx/XChDesign.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChart.h"
#include "vlx/XCommand.h"
#include "vlx/XIterator.h"
#include "vlx/XProperty.h"

namespace vlxutils {

namespace {

constexpr LONG kCategoryDefaultsId = -48;
constexpr LONG kDrawingDefaultsId = -36;

void ApplyToDesignMap(XProject* project, XChBoxDesign* map, XProperty* property) {
  if (!map || !project) return;
  XPtr<XIterator> lists;
  map->EnumDesignLists(&lists);
  XPtr<vlx::XObj> item;
  for (lists->Restart(); lists->GetNext(&item);) {
    auto* list = vlx::XCast<XChDesignList>(item.get());
    XPtr<XChDesignItem> designItem;
    if (list && list->GetItem(property->GetPropId(), &designItem) && designItem)
      project->ExecuteCommand(XCommand(kSetPropertyCode, static_cast<vlx::XObj*>(property), designItem.get()));
  }
}

vlx::CDataUnknown* DataOf(vlx::XObj* object) {
  return vlx::XCast<vlx::CDataUnknown>(object ? object->QueryData() : nullptr);
}

XProject* ProjectOf(vlx::XObj* object) {
  vlx::CDataUnknown* data = DataOf(object);
  return data && data->GetFactory() ? data->GetFactory()->GetProject() : nullptr;
}

void WriteTo(vlx::XObj* object, XProperty* property) {
  if (vlx::CDataUnknown* data = DataOf(object)) data->CallWriteProp(property);
}

// Dash style and line kind belong to the connectors; the rest of a line to the box itself.
void WriteConnectors(vlx::CPosition* box, XProperty* property) {
  for (LONG key : {0L, 6L}) {
    XPtr<XChConnector> connector;
    if (box->GetConnector(key, &connector) && connector) WriteTo(connector.get(), property);
  }
}

void ApplyToBox(XChPosition* position, void* context) {
  auto* property = static_cast<XProperty*>(context);
  auto* box = vlx::XCast<vlx::CPosition>(position);
  XPtr<XIterator> subordinates;
  if (!box) return;
  box->EnumChildren(&subordinates);
  if (subordinates && subordinates->GetSize() > 0) return;
  const bool line = property->GetPropId() == XP_LINE;
  const LONG mask = property->GetMembers();
  if (line) property->SetMembers(mask & ~(CLineStyle::M_STYLE | CLineStyle::M_LINE_KIND));
  WriteTo(position, property);
  if (box->LinkBox()) WriteTo(static_cast<XChPosition*>(box->LinkBox()), property);
  if (line) {
    property->SetMembers(mask & (CLineStyle::M_STYLE | CLineStyle::M_LINE_KIND));
    WriteConnectors(box, property);
    if (box->LinkBox()) WriteConnectors(box->LinkBox(), property);
  }
  property->SetMembers(mask);
}

// The fields of a chart default that its boxes take; 0 for the kinds that stay in the designs.
LONG BoxMask(XProperty* property) {
  const LONG mask = property->GetMembers();
  switch (property->GetPropId()) {
    case XP_LINE: return mask & ~CLineStyle::M_END_ARROW;
    case XP_LINE_SHADOW:
    case XP_BRANCH_LAYOUT: return mask;
    case XP_SPACING: return mask & ~CSpacingStyle::M_GRP_DISTANCE;
    default: return 0;
  }
}

// The lines of the formats that start at the first box's record and end at the second's.
void CollectAuxLines(vlx::CPosition* from, vlx::CPosition* to, CStdListIterator& lines) {
  XPtr<XChRecord> start, end;
  XPtr<XChHierarchy> hierarchy;
  XChart* const chart = from->Chart();
  if (!chart || to->Chart() != chart || !from->GetRecord(&start) || !to->GetRecord(&end) ||
      !from->GetHierarchy(&hierarchy))
    return;
  vlx::CDataUnknown* tree = DataOf(hierarchy.get());
  vlx::CDataUnknown* chartData = DataOf(chart);
  XPtr<XIterator> formats;
  if (!tree || !chartData || !tree->GetSubObjects(vlx::kAuxLineFormatClass, &formats) || !formats) return;
  XPtr<vlx::XObj> item;
  for (formats->Restart(); formats->GetNext(&item) && item;) {
    auto* format = vlx::XCast<vlx::CAuxFmt>(DataOf(item.get()));
    if (!format || format->Record(0) != vlx::XCast<vlx::CRecord>(start.get()) ||
        format->Record(1) != vlx::XCast<vlx::CRecord>(end.get()))
      continue;
    XPtr<XDataUnknown> line;
    if (chartData->GetSubObject(vlx::kAuxLineClass, format->GetKey(), &line) && line)
      lines.emplace_back(static_cast<vlx::XObj*>(line.get()));
  }
}

template <class F>
void ForEachItem(XIterator* items, F&& visit) {
  XPtr<vlx::XObj> item;
  if (items)
    for (items->Restart(); items->GetNext(&item) && item;) visit(item.get());
}

void CopyFields(XChPosition* target, XChPosition* source, IXFieldAssigner* assigner, IXPropSelector* selector) {
  XPtr<XIterator> fields;
  source->EnumFields(&fields);
  ForEachItem(fields, [&](vlx::XObj* item) {
    auto* field = vlx::XCast<XChField>(item);
    XPtr<XChField> twin;
    const LONG key = field ? (assigner ? assigner->AssignField(field->GetId()) : field->GetId()) : -1;
    if (field && target->GetField(key, &twin) && twin) CPropCopier(selector, nullptr).propcpy(twin.get(), field);
  });
}

// Only the dash style and line kind: colour, width and arrows belong to the box's own line.
void CopyConnectorLines(XChPosition* target, XChPosition* source, IXPropSelector* selector) {
  XPtr<XIterator> connectors;
  source->EnumConnectors(&connectors);
  ForEachItem(connectors, [&](vlx::XObj* item) {
    auto* connector = vlx::XCast<XChConnector>(item);
    XPtr<XChConnector> twin;
    auto* from = vlx::XCast<XProped>(item);
    if (!connector || !from || !target->GetConnector(connector->GetId(), &twin) || !twin) return;
    XPtr<XProperty> line;
    if (!XCreateProp(&line, XP_LINE)) return;
    line->SetMembers(CLineStyle::M_STYLE | CLineStyle::M_LINE_KIND);
    from->GetProp(0, line.get());
    if (!selector || selector->preAnalyze(line.get())) WriteTo(twin.get(), line.get());
  });
}

std::vector<XPtr<XChFieldDef>> FieldDefsOf(XIterator* items) {
  std::vector<XPtr<XChFieldDef>> defs;
  ForEachItem(items, [&](vlx::XObj* item) {
    if (auto* def = vlx::XCast<XChFieldDef>(item)) defs.emplace_back(def);
  });
  return defs;
}

// Boxes that keep the shared layout as it is: the unnamed kind, co-boxes and group boxes.
bool KeepsSharedLayout(LONG kind) { return kind == -1 || kind == 1 || kind == 5 || kind == 6; }

// The copy that shows every field of the project (when the project shows all fields), or that
// leaves out the picture fields of a box whose pictures are hidden; null when nothing changes.
XPtr<vlxl6::ILSBoxLayout> AdaptedCopy(vlxl6::ILSBoxLayout* layout, XProject& project, XChPosition& box, bool showAll) {
  // Most boxes keep their layout as it is: their fields need not be listed.
  if (!showAll && !(box.GetFlags(0) & CPosLayout::F_PICTURE_HIDDEN)) return nullptr;
  XPtr<XIterator> shownItems, allItems;
  layout->EnumShownFieldDefs(&shownItems);
  const std::vector<XPtr<XChFieldDef>> shown = FieldDefsOf(shownItems);
  XPtr<vlxl6::ILSBoxLayout> copy;
  auto edit = [&](XChFieldDef* field, bool add) {
    if (!copy && !layout->Clone(&copy)) return;
    if (add) copy->AddField(field, 0);
    else copy->RemoveField(field);
  };
  if (showAll) {
    project.EnumFieldDefs(&allItems);
    for (const XPtr<XChFieldDef>& def : FieldDefsOf(allItems))
      if (std::find(shown.begin(), shown.end(), def) == shown.end()) edit(def.get(), true);
  } else {
    for (const XPtr<XChFieldDef>& def : shown)
      if (def->GetType() == eftPicture) edit(def.get(), false);
  }
  if (copy) copy->Update();
  return copy;
}

}  // namespace

bool SetProjectProtectType(XProject* project, EFileProtectType type, const WCHAR* password) {
  auto* engine = vlx::XCast<vlx::CProject>(project);
  if (!engine) return false;
  engine->RemoveParameter(XProject::kPasswordParameter, 0);
  engine->GetIdentity().SetOpenPassword(type == efpStoredUserList && password ? password : u"");
  return true;
}

void SetProjectDefault(XProject* project, XProperty* property) {
  auto* engine = vlx::XCast<vlx::CProject>(project);
  if (!engine || !property) return;
  for (LONG id : {kCategoryDefaultsId, kDrawingDefaultsId}) {
    XPtr<XDataUnknown> map;
    engine->GetSubObject(vlx::kDefaultsClass, id, &map);
    ApplyToDesignMap(project, vlx::XCast<XChBoxDesign>(map.get()), property);
  }
}

void SetChartDefault(XChart* chart, XProperty* property, bool chartDesignToo) {
  if (!chart || !property || property->GetMembers() == 0) return;
  vlx::CDataUnknown* const chartData = DataOf(chart);
  XProject* const project = ProjectOf(chart);
  if (chartDesignToo && chartData) {
    XPtr<XDataUnknown> own;
    chartData->GetSubObject(vlx::kDefaultsClass, vlx::kSubChartClass, &own);
    ApplyToDesignMap(project, vlx::XCast<XChBoxDesign>(own.get()), property);
  }
  XPtr<XIterator> designs;
  chart->EnumBoxDesigns(&designs);
  XPtr<vlx::XObj> item;
  if (designs)
    for (designs->Restart(); designs->GetNext(&item) && item;)
      ApplyToDesignMap(project, vlx::XCast<XChBoxDesign>(item.get()), property);
  const LONG mask = property->GetMembers();
  if (const LONG boxMask = BoxMask(property)) {
    property->SetMembers(boxMask);
    const bool walked = chart->SetMultiSubCharts(false);
    chart->ForEachBox(ApplyToBox, property, 0, 0);
    chart->SetMultiSubCharts(walked);
  }
  property->SetMembers(mask);
}

void CopyPositionProperties(XChPosition* target, XChPosition* source, IXFieldAssigner* assigner,
                            IXPropSelector* selector) {
  if (!target || !source) return;
  CPropCopier(selector, assigner).propcpy(target, source);
  CopyFields(target, source, assigner, selector);
  if (!selector || selector->hasPropId(XP_LINE)) CopyConnectorLines(target, source, selector);
}

bool ShowsHiddenFields(XChPosition* position) {
  XProject* const project = position ? ProjectOf(position) : nullptr;
  // Read in place: the whole project style is not copied out.
  CScopedProp<CProjectStyle, XP_PROJECT> style;
  style.members = CProjectStyle::M_SHOW_HIDDEN_FIELDS;
  return project && GetObjectProp(project, &style) && (style.members & CProjectStyle::M_SHOW_HIDDEN_FIELDS) &&
         style.showHiddenFields;
}

bool PrepareBoxLayout(vlxl6::ILSBoxLayout** out, vlxl6::ILSBoxLayout* layout, XChPosition* position) {
  return PrepareBoxLayout(out, layout, position, ShowsHiddenFields(position));
}

bool PrepareBoxLayout(vlxl6::ILSBoxLayout** out, vlxl6::ILSBoxLayout* layout, XChPosition* position,
                      bool showsHiddenFields) {
  XProject* const project = ProjectOf(position);
  if (!layout || !project || ProjectOf(layout) != project) return XNoInterface(out);
  if (layout->GetState() != 0 || KeepsSharedLayout(position->GetKind())) return XObjCopyRef(layout, out);
  XPtr<vlxl6::ILSBoxLayout> copy = AdaptedCopy(layout, *project, *position, showsHiddenFields);
  return XObjCopyRef(copy ? copy.get() : layout, out);
}

LONG GetAuxLines(XChPosition* first, XChPosition* second, XIterator** out, bool oneWay) {
  XPtr<CStdListIterator> lines(new CStdListIterator);
  auto* a = vlx::XCast<vlx::CPosition>(first);
  auto* b = vlx::XCast<vlx::CPosition>(second);
  if (a && b) {
    CollectAuxLines(a, b, *lines);
    if (!oneWay) CollectAuxLines(b, a, *lines);
  }
  lines->Restart();
  XObjCopyRef(static_cast<XIterator*>(lines.get()), out);
  return static_cast<LONG>(lines->size());
}

bool IsL6CondForm(XChPosition* box) {
  auto* position = vlx::XCast<vlx::CPosition>(box);
  return position && position->StyleCacheIndex() != 0;
}

}  // namespace vlxutils
