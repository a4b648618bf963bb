#include "Widgetry/MapFieldDlg.h"

#include <QTreeWidget>
#include <algorithm>
#include <functional>

#include "VLZtsm/CExpression.h"
#include "VLZtxx/FormulaServices.h"
#include "VLZtxx/records/CFormula6.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/EFormula6.h"
#include "dialogs/WidgetryStrings.h"
#include "platform/ui/MessageBox.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChDesign.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

constexpr DWORD kListStyle = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_TABSTOP | WS_BORDER;
constexpr DLGITEMTEMPLATE kMapFieldItems[] = {
    {EDlgItemKind::Text, CMapFieldDlg::IDC_TOP_TEXT,
     u"Use drag & drop to map, add or exclude fields from the template to the defined fields in your chart.", 7, 7,
     337, 16, 0},
    {EDlgItemKind::ListView, CMapFieldDlg::IDC_PROJECT_FIELDS, u"", 7, 26, 210, 114, kListStyle},
    {EDlgItemKind::ListView, CMapFieldDlg::IDC_UNMAPPED_FIELDS, u"", 220, 26, 125, 114, kListStyle},
    {EDlgItemKind::Button, IDOK, u"OK", 238, 146, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 294, 146, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kMapFieldTemplate = {CMapFieldDlg::IDD,
                                           u"Map Fields",
                                           WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                           351,
                                           166,
                                           u"MS Shell Dlg",
                                           8,
                                           kMapFieldItems,
                                           std::size(kMapFieldItems)};
constexpr int kTemplateHelp = 18, kProjectHelp = 2;
constexpr int kBold = 800, kNormal = 400;

CString FieldName(XChFieldDef* field) {
  auto* named = dynamic_cast<XObject*>(field);
  return named ? named->GetName() : CString();
}

bool IsFormula(XChFieldDef* field) { return field && field->GetKind() == efoComputed; }

int FunctionOf(XChFieldDef* field) {
  CFormula6 formula(CFormula6::M_FUNCTION);
  return field && field->GetFormula6(formula) ? formula.function : ef6None;
}

// Money and number, text and names, pictures, dates: each kind only with its own.
bool Compatible(XChFieldDef* a, XChFieldDef* b) {
  const int x = a->GetType(), y = b->GetType();
  const auto in = [](int type, int first, int second) { return type == first || type == second; };
  return (in(x, eftMoney, eftAmount) && in(y, eftMoney, eftAmount)) || (in(x, eftText, eftName) && in(y, eftText, eftName)) ||
         (x == eftPicture && y == eftPicture) || (x == eftDate && y == eftDate);
}

CString Load(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

// The low 32 bits of an item's key: its id.
LONG IdOf(vlx::XObj* item) {
  auto* object = dynamic_cast<XObject*>(item);
  return object ? LONG(object->GetKey64() & 0xFFFFFFFF) : -1;
}

std::vector<XPtr<vlx::XObj>> ItemsOf(XIterator* items) {
  std::vector<XPtr<vlx::XObj>> all;
  for (XPtr<vlx::XObj> next; items && items->GetNext(&next);) all.push_back(next);
  return all;
}

// The source items whose fields the copy needs: those without a destination item of their name,
// and with `sameName` those that meet one. Without `allItems` the built-in item (id 0) takes no
// part, nor a source item with the name of the destination's built-in one.
std::vector<XPtr<vlx::XObj>> MatchByName(XIterator* sources, XIterator* destinations, bool sameName, bool allItems) {
  std::map<CString, XPtr<vlx::XObj>> byName;
  bool reserved = false;
  CString reservedName;
  for (const XPtr<vlx::XObj>& item : ItemsOf(destinations)) {
    auto* named = dynamic_cast<XObject*>(item.get());
    if (!named) continue;
    if (!allItems && IdOf(item.get()) == 0) {
      reserved = true;
      reservedName = named->GetName();
      continue;
    }
    byName[named->GetName()] = item;
  }
  std::vector<XPtr<vlx::XObj>> listed;
  for (const XPtr<vlx::XObj>& item : ItemsOf(sources)) {
    auto* named = dynamic_cast<XObject*>(item.get());
    if (!named) continue;
    if (!allItems && (IdOf(item.get()) == 0 || (reserved && named->GetName() == reservedName))) continue;
    if (!byName.count(named->GetName()) || sameName) listed.push_back(item);
  }
  return listed;
}

template <class Item>
void ForEach(XIterator* items, const std::function<void(Item*)>& each) {
  for (const XPtr<vlx::XObj>& item : ItemsOf(items))
    if (auto* typed = dynamic_cast<Item*>(item.get())) each(typed);
}

}  // namespace

// ---- the lists

CDstFieldList::CDstFieldList(CMapFieldDlg* dialog) : CFieldDragList(dialog), m_dialog(dialog) {}

bool CDstFieldList::CanBeginDrag() {
  const int row = GetDragItem();
  return row >= m_dialog->GetProjectRowCount() ? row < m_dialog->GetRowCount() : m_dialog->GetRowSource(row) != nullptr;
}

bool CDstFieldList::CanAcceptFrom(CFieldDragList* source, UINT) {
  if (source != &m_dialog->m_unmappedList && source != this) return false;
  const int target = source->GetDropItem();
  auto* project = target >= 0 && target < GetItemCount() ? reinterpret_cast<XChFieldDef*>(GetItemData(target)) : nullptr;
  if (source == this && source->GetDragItem() == target) return true;
  return m_dialog->CanMapOnto(project, m_dialog->MovedField(source));
}

void CDstFieldList::OnDropFrom(CFieldDragList* source, UINT keys) {
  if (CanAcceptFrom(source, keys)) m_dialog->DropOntoProjects(source, keys);
}

void CDstFieldList::SetDropHighlight(int item, bool on) {
  if (item >= 0) SetItemState(item, on ? LVIS_DROPHILITED : 0, LVIS_DROPHILITED);
}

CSrcFieldList::CSrcFieldList(CMapFieldDlg* dialog) : CFieldDragList(dialog), m_dialog(dialog) {}

bool CSrcFieldList::CanAcceptFrom(CFieldDragList* source, UINT) { return source == &m_dialog->m_projectList; }

void CSrcFieldList::OnDropFrom(CFieldDragList* source, UINT) {
  if (source == &m_dialog->m_projectList) m_dialog->DropOntoUnmapped(source);
}

// ---- the dialog

CMapFieldDlg::CMapFieldDlg(CFieldAssigner* assigner, CWnd* parent, XChart* chart, int categories, bool overwrite)
    : ETSLayoutDialog(kMapFieldTemplate, parent),
      m_assigner(assigner),
      m_chart(chart),
      m_categories(categories),
      m_overwrite(overwrite),
      m_projectList(this),
      m_unmappedList(this) {
  for (const XPtr<XChFieldDef>& field : m_assigner->DestinationFields()) {
    if (m_assigner->IsDstExcluded(field.get())) continue;
    m_projects.push_back(field.get());
    m_sources.push_back(m_assigner->GetSrcFld(m_assigner->DstToSrc(field->GetId())));
  }
  CollectRequired();
  CollectDependents();
}

CMapFieldDlg::~CMapFieldDlg() = default;

bool CMapFieldDlg::IsTemplateWording() const { return (GetMode() & 1) || (GetMode() & 4); }

int CMapFieldDlg::GetHelpID() { return IsTemplateWording() ? kTemplateHelp : kProjectHelp; }

bool CMapFieldDlg::hasPropId(EXProperty kind) {
  return kind != XP_FIELD_DEF && kind != XP_FORMULA && kind != XP_FORMULA6;
}

std::set<XChFieldDef*> CMapFieldDlg::BasicFieldsOf(XChFieldDef* field, bool recursive) {
  std::set<XChFieldDef*> basics;
  CFormula6 formula(0x3FF);
  if (IsFormula(field) && field->GetFormula6(formula)) XGetBasicFieldDefs(basics, &formula, true, true, recursive, nullptr);
  return basics;
}

void CMapFieldDlg::CollectDependents() {
  for (const XPtr<XChFieldDef>& field : m_assigner->SourceFields())
    if (IsFormula(field.get()))
      for (XChFieldDef* basic : BasicFieldsOf(field.get(), false)) m_dependents[basic].insert(field.get());
}

void CMapFieldDlg::CollectRequired() {
  XProject* source = m_assigner->GetSrcProject();
  XProject* destination = m_assigner->GetDstProject();
  if (!source || !destination) return;
  const auto need = [this](LONG id) {
    if (XChFieldDef* field = m_assigner->GetSrcFld(id)) m_required.insert(field);
  };
  const auto needField = [this](XChFieldDef* field) {
    if (field) m_required.insert(field);
  };
  const auto expressionFields = [this](CExpression* expression) {
    // GetFieldDefs answers whether the condition compares any field, not whether it lists one.
    XPtr<XIterator> fields;
    if (expression) expression->GetFieldDefs(&fields);
    ForEach<XChFieldDef>(fields.get(), [this](XChFieldDef* field) { m_required.insert(field); });
  };
  XPtr<XIterator> from, to;
  if (m_categories & 0x02) {
    source->EnumRefGroups(&from), destination->EnumRefGroups(&to);
    for (const XPtr<vlx::XObj>& item : MatchByName(from.get(), to.get(), true, false))
      if (auto* group = dynamic_cast<XChExpGroup*>(item.get())) {
        XPtr<CExpression> expression;
        if (group->GetExpression(&expression)) expressionFields(expression.get());
      }
  }
  if (m_categories & 0x04) {
    source->EnumProfiles(&from), destination->EnumProfiles(&to);
    for (const XPtr<vlx::XObj>& item : MatchByName(from.get(), to.get(), m_overwrite, true))
      if (auto* profile = dynamic_cast<XChProfile*>(item.get())) {
        XPtr<XIterator> items;
        profile->EnumProfileItems(&items);
        ForEach<XChProfileItem>(items.get(), [&](XChProfileItem* entry) { need(entry->GetId()); });
      }
  }
  if (m_categories & 0x08) {
    source->EnumReports(&from), destination->EnumReports(&to);
    for (const XPtr<vlx::XObj>& item : MatchByName(from.get(), to.get(), m_overwrite, true))
      if (auto* report = dynamic_cast<XChReport*>(item.get())) {
        XPtr<XIterator> items;
        if (report->EnumGroupItems(&items))
          ForEach<XChRepGroupItem>(items.get(), [&](XChRepGroupItem* entry) {
            XPtr<XChFieldDef> field;
            if (entry->GetFieldDef(&field) >= 0) needField(field.get());
          });
        if (report->EnumSortItems(&items))
          ForEach<XChRepSortItem>(items.get(), [&](XChRepSortItem* entry) {
            XPtr<XChFieldDef> field;
            if (entry->GetFieldDef(&field) >= 0) needField(field.get());
          });
        if (report->EnumSelItems(&items))
          ForEach<XChRepSelItem>(items.get(), [&](XChRepSelItem* entry) {
            XPtr<XChFieldDef> field;
            if (entry->GetFieldDef(&field) >= 0) needField(field.get());
          });
      }
  }
  const auto indexFields = [&](XChIndex* index) {
    XPtr<XIterator> items;
    if (index) index->EnumItems(&items);
    ForEach<XChIndexItem>(items.get(), [&](XChIndexItem* entry) { need(entry->GetId()); });
  };
  if (m_categories & 0x10) {
    source->EnumIndexes(&from), destination->EnumIndexes(&to);
    for (const XPtr<vlx::XObj>& item : MatchByName(from.get(), to.get(), m_overwrite, true))
      indexFields(dynamic_cast<XChIndex*>(item.get()));
  }
  if (m_categories & 0x80) {
    XPtr<XChIndex> search;
    if (source->GetFirstBuiltInIndex(&search, false)) indexFields(search.get());
  }
  // The chart's conditional formats, rules and box designs, from the source's current chart.
  XPtr<XChSubChart> subChart;
  XPtr<XChart> sourceChart;
  if (source->GetFirstSubChart(&subChart) && subChart) subChart->GetChart(&sourceChart);
  if (!sourceChart) return;
  const auto layoutFields = [this](XChBoxDesign* design, bool second) {
    XPtr<XChPosition> model;
    CL6PosStyle style(CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2);
    if (!design || !design->GetAsPosition(&model) || !model || !model->GetL6PosStyle(style, 0)) return;
    for (const XPtr<vlx::XObj>& held : {style.layout, second ? style.layout2 : XPtr<vlx::XObj>()}) {
      auto* layout = dynamic_cast<vlxl6::ILSBoxLayout*>(held.get());
      XPtr<XIterator> fields;
      if (layout) layout->EnumShownFieldDefs(&fields);
      ForEach<XChFieldDef>(fields.get(), [this](XChFieldDef* field) { m_required.insert(field); });
    }
  };
  const auto clampingItems = [](XChClamping* clamping) {
    XPtr<XIterator> items;
    if (clamping) clamping->EnumItems(&items);
    return items;
  };
  const auto conditionFields = [&](XChClampingItem* item) {
    XPtr<XChExpGroup> group;
    XPtr<CExpression> expression;
    if (item->GetExpGroup(&group) && group && group->GetExpression(&expression)) expressionFields(expression.get());
  };
  if (m_chart && (m_categories & 0x20)) {
    XPtr<XChClamping> fromFormats, toFormats;
    sourceChart->GetClamping(&fromFormats);
    m_chart->GetClamping(&toFormats);
    for (const XPtr<vlx::XObj>& item :
         MatchByName(clampingItems(fromFormats.get()).get(), clampingItems(toFormats.get()).get(), true, true))
      if (auto* format = dynamic_cast<XChClampingItem*>(item.get())) {
        conditionFields(format);
        XPtr<XChBoxDesign> design;
        if (format->GetBoxDesign(&design)) layoutFields(design.get(), false);
      }
  }
  if (m_chart && (m_categories & 0x40)) {
    XPtr<XChHierarchy> fromHierarchy, toHierarchy;
    XPtr<XChClamping> fromRules, toRules;
    if (sourceChart->GetHierarchy(&fromHierarchy) >= 0 && fromHierarchy) fromHierarchy->GetClamping(&fromRules);
    if (m_chart->GetHierarchy(&toHierarchy) >= 0 && toHierarchy) toHierarchy->GetClamping(&toRules);
    for (const XPtr<vlx::XObj>& item :
         MatchByName(clampingItems(fromRules.get()).get(), clampingItems(toRules.get()).get(), true, true))
      if (auto* rule = dynamic_cast<XChClampingItem*>(item.get())) conditionFields(rule);
  }
  if (m_categories & 0x100) {
    XPtr<XIterator> designs;
    sourceChart->EnumBoxDesigns(&designs);
    ForEach<XChBoxDesign>(designs.get(), [&](XChBoxDesign* design) { layoutFields(design, m_categories & 0x20); });
  }
}

XChFieldDef* CMapFieldDlg::GetRowProject(int row) const {
  return row >= 0 && row < GetProjectRowCount() ? m_projects[size_t(row)] : nullptr;
}

XChFieldDef* CMapFieldDlg::GetRowSource(int row) const {
  return row >= 0 && row < GetRowCount() ? m_sources[size_t(row)] : nullptr;
}

XChFieldDef* CMapFieldDlg::ProjectFieldOf(XChFieldDef* source) const {
  XChFieldDef* found = nullptr;
  for (int row = 0; row < GetProjectRowCount(); ++row)
    if (m_sources[size_t(row)] == source) found = m_projects[size_t(row)];
  return source ? found : nullptr;
}

bool CMapFieldDlg::IsSourceUsed(XChFieldDef* source) const {
  return source && std::find(m_sources.begin(), m_sources.end(), source) != m_sources.end();
}

bool CMapFieldDlg::IsProjectFieldMapped(XChFieldDef* project) const {
  for (int row = 0; row < GetProjectRowCount(); ++row)
    if (m_projects[size_t(row)] == project) return m_sources[size_t(row)] != nullptr;
  return false;
}

void CMapFieldDlg::SetRowText(int row) {
  if (!m_projectList.GetSafeHwnd()) return;
  XChFieldDef* source = GetRowSource(row);
  m_projectList.SetItemText(row, 0, source ? FieldName(source).GetString() : u"");
  m_projectList.Invalidate();
}

void CMapFieldDlg::AddUnmappedItem(XChFieldDef* source) {
  if (!m_unmappedList.GetSafeHwnd()) return;
  const CString name = FieldName(source);
  int at = 0;
  // The list is kept sorted by its text.
  while (at < m_unmappedList.GetItemCount() && m_unmappedList.GetItemText(at, 0).CompareNoCase(name.GetString()) <= 0) ++at;
  at = m_unmappedList.InsertItem(at, name.GetString());
  m_unmappedList.SetItemData(at, DWORD_PTR(source));
}

void CMapFieldDlg::RemoveUnmappedItem(XChFieldDef* source) {
  for (int item = 0; item < m_unmappedList.GetItemCount(); ++item)
    if (reinterpret_cast<XChFieldDef*>(m_unmappedList.GetItemData(item)) == source) {
      m_unmappedList.DeleteItem(item);
      return;
    }
}

void CMapFieldDlg::TakeFromRows(XChFieldDef* source) {
  for (int row = GetRowCount() - 1; row >= 0; --row) {
    if (m_sources[size_t(row)] != source) continue;
    if (row < GetProjectRowCount()) {
      m_sources[size_t(row)] = nullptr;
      SetRowText(row);
    } else {
      m_sources.erase(m_sources.begin() + row);
      m_projectList.DeleteItem(row);
    }
    return;
  }
  RemoveUnmappedItem(source);
}

void CMapFieldDlg::MapSourceAt(int row, XChFieldDef* source) {
  if (!source) return;
  // A formula over a field that is being placed already (a ring of formulas) does not place it again.
  ++m_placingDepth;
  m_placing.insert(source);
  if (XChFieldDef* held = row >= 0 ? GetRowSource(row) : nullptr; held && held != source) {
    const auto users = m_dependents.find(held);
    if (users != m_dependents.end() && users->second.count(source)) MapSourceAt(-1, held);
    else UnmapRow(row);
  }
  TakeFromRows(source);
  if (IsFormula(source))
    for (XChFieldDef* basic : BasicFieldsOf(source, false))
      if (!IsSourceUsed(basic) && !m_placing.count(basic)) MapSourceAt(-1, basic);
  const CString name = FieldName(source);
  if (row < 0 || (row >= GetRowCount() && row >= GetProjectRowCount())) {
    const int at = row < 0 ? GetRowCount() : std::min(row, GetRowCount());
    m_sources.insert(m_sources.begin() + at, source);
    if (m_projectList.GetSafeHwnd()) {
      const int item = m_projectList.InsertItem(at, name.GetString());
      m_projectList.SetItemData(item, 0);
    }
  } else if (row < GetProjectRowCount()) {
    m_sources[size_t(row)] = source;
    SetRowText(row);
  } else {
    m_sources.insert(m_sources.begin() + row, source);
    if (m_projectList.GetSafeHwnd()) {
      const int item = m_projectList.InsertItem(row, name.GetString());
      m_projectList.SetItemData(item, 0);
    }
  }
  if (--m_placingDepth == 0) m_placing.clear();
}

std::set<XChFieldDef*> CMapFieldDlg::DependentsClosure(XChFieldDef* source) const {
  std::set<XChFieldDef*> closure{source};
  for (bool grew = true; grew;) {
    grew = false;
    for (XChFieldDef* field : std::set<XChFieldDef*>(closure)) {
      const auto users = m_dependents.find(field);
      if (users == m_dependents.end()) continue;
      for (XChFieldDef* user : users->second)
        if (IsFormula(user) && !ProjectFieldOf(user) && closure.insert(user).second) grew = true;
    }
  }
  return closure;
}

void CMapFieldDlg::UnmapRow(int row, bool closure) {
  XChFieldDef* held = GetRowSource(row);
  if (!held) return;
  std::set<XChFieldDef*> leaving{held};
  if (closure || GetMode() == 4 || GetMode() == 5) leaving = DependentsClosure(held);
  for (int at = GetRowCount() - 1; at >= 0 && !leaving.empty(); --at) {
    XChFieldDef* source = m_sources[size_t(at)];
    if (!leaving.count(source)) continue;
    if (at < GetProjectRowCount()) {
      m_sources[size_t(at)] = nullptr;
      SetRowText(at);
    } else {
      m_sources.erase(m_sources.begin() + at);
      m_projectList.DeleteItem(at);
    }
    AddUnmappedItem(source);
    leaving.erase(source);
  }
}

bool CMapFieldDlg::CanMapOnto(XChFieldDef* project, XChFieldDef* source) const {
  if (!project) return CanAddAsNew(source);
  if (!source) return m_assigner->CanAssign(project, nullptr, false);
  if (const auto users = m_dependents.find(source); users != m_dependents.end())
    for (XChFieldDef* user : users->second)
      if (IsFormula(user) && IsSourceUsed(user) && !ProjectFieldOf(user) && FunctionOf(user) != ef6Ref &&
          !Compatible(project, source))
        return false;
  return m_assigner->CanAssign(project, source, false);
}

bool CMapFieldDlg::CanAddAsNew(XChFieldDef* source) const {
  if (!source || GetMode() == 1 || GetMode() == 2) return false;
  // A ring of formulas answers for each of its fields once.
  std::set<XChFieldDef*> asked;
  const std::function<bool(XChFieldDef*)> can = [&](XChFieldDef* field) {
    if (!IsFormula(field) || !asked.insert(field).second) return true;
    const bool reference = FunctionOf(field) == ef6Ref;
    for (XChFieldDef* basic : BasicFieldsOf(field, true)) {
      if (basic == field) continue;
      XChFieldDef* project = ProjectFieldOf(basic);
      if (!project ? !can(basic) : !reference && !Compatible(project, basic)) return false;
    }
    return true;
  };
  return can(source);
}

XChFieldDef* CMapFieldDlg::MovedField(CFieldDragList* source) const {
  const int dragged = source->GetDragItem();
  if (source == &m_projectList) return GetRowSource(dragged);
  return dragged >= 0 && dragged < source->GetItemCount() ? reinterpret_cast<XChFieldDef*>(source->GetItemData(dragged))
                                                            : nullptr;
}

void CMapFieldDlg::DropOntoProjects(CFieldDragList* source, UINT) {
  int target = source->GetDropItem();
  XChFieldDef* moved = MovedField(source);
  if (!moved) return;
  if (source == &m_projectList) {
    const int dragged = source->GetDragItem();
    if (target < 0 || target >= GetProjectRowCount()) {
      if (dragged >= GetProjectRowCount()) return;
      target = -1;
    } else if (target == dragged) {
      return;
    }
  }
  if (target < 0 && IsFormula(moved)) {
    bool missing = false;
    for (XChFieldDef* basic : BasicFieldsOf(moved, false)) missing |= !IsSourceUsed(basic);
    if (missing && AfxMessageBox(Load(IDS_MF_COPY_DEPENDANT).GetString(), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
      return;
  }
  MapSourceAt(target, moved);
}

void CMapFieldDlg::DropOntoUnmapped(CFieldDragList* source) {
  const int dragged = source->GetDragItem();
  XChFieldDef* moved = GetRowSource(dragged);
  if (!moved) return;
  bool formulasGo = false;
  for (XChFieldDef* field : DependentsClosure(moved)) {
    if (field == moved) continue;
    const auto at = std::find(m_sources.begin(), m_sources.end(), field);
    formulasGo |= at != m_sources.end() && at - m_sources.begin() >= GetProjectRowCount();
  }
  if (formulasGo && AfxMessageBox(Load(IDS_MF_REMOVE_DEPENDANT).GetString(), MB_OKCANCEL | MB_ICONEXCLAMATION) != IDOK)
    return;
  if (m_required.count(moved) &&
      AfxMessageBox(Load(IDS_MF_REQUIRED_FIELD).GetString(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
    return;
  UnmapRow(dragged, true);
}

void CMapFieldDlg::AddAllUnmapped() {
  for (const XPtr<XChFieldDef>& field : m_assigner->SourceFields())
    if (!IsSourceUsed(field.get())) m_sources.push_back(field.get());
}

void CMapFieldDlg::SetListsDragMode(bool on) {
  m_projectList.SetDragMode(on);
  m_unmappedList.SetDragMode(on);
}

void CMapFieldDlg::RefreshOK() {
  const bool any = std::any_of(m_sources.begin(), m_sources.end(), [](XChFieldDef* field) { return field != nullptr; });
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(any);
}

void CMapFieldDlg::FillLists() {
  m_projectList.DeleteAllItems();
  m_unmappedList.DeleteAllItems();
  for (int row = 0; row < GetRowCount(); ++row) {
    XChFieldDef* source = m_sources[size_t(row)];
    const int item = m_projectList.InsertItem(row, source ? FieldName(source).GetString() : u"");
    XChFieldDef* project = GetRowProject(row);
    m_projectList.SetItemText(item, 1, project ? FieldName(project).GetString() : u"");
    m_projectList.SetItemData(item, DWORD_PTR(project));
  }
  for (const XPtr<XChFieldDef>& field : m_assigner->SourceFields())
    if (!IsSourceUsed(field.get())) AddUnmappedItem(field.get());
  for (XChFieldDef* field : m_required)
    if (!IsSourceUsed(field)) MapSourceAt(-1, field);
}

BOOL CMapFieldDlg::OnInitDialog() {
  ETSLayoutDialog::OnInitDialog();
  if (m_projects.empty()) {
    ShowWindow(SW_HIDE);
    EndDialog(IDCANCEL);
    return FALSE;
  }
  m_projectList.SubclassDlgItem(IDC_PROJECT_FIELDS, this);
  m_unmappedList.SubclassDlgItem(IDC_UNMAPPED_FIELDS, this);
  m_projectList.SetExtendedStyle(LVS_EX_GRIDLINES);
  m_unmappedList.SetExtendedStyle(LVS_EX_GRIDLINES);
  Layout().AddItem(IDC_TOP_TEXT, 0, 0, 1, 0);
  Layout().AddRow({{IDC_PROJECT_FIELDS, 210}, {IDC_UNMAPPED_FIELDS, 125}}, 0, 1, 0, 1);
  Layout().AddItem(IDOK, 1, 1, 1, 1);
  Layout().AddItem(IDCANCEL, 1, 1, 1, 1);
  UpdateLayout();
  CRect client;
  m_projectList.GetClientRect(&client);
  const int half = client.Width() / 100 * 50;
  m_projectList.InsertColumn(0, u"Maps To", LVCFMT_LEFT, half);
  m_projectList.InsertColumn(1, u"Project Field", LVCFMT_LEFT, half);
  const int order[] = {1, 0};
  m_projectList.SetColumnOrderArray(2, order);
  m_unmappedList.GetClientRect(&client);
  m_unmappedList.InsertColumn(0, u"Unmapped Fields", LVCFMT_LEFT, client.Width());
  // Project fields that still lack a source stand out in bold.
  m_projectList.SetCellWeight([this](int item, int column) {
    return column == 1 && item < GetProjectRowCount() && !GetRowSource(item) ? kBold : kNormal;
  });
  FillLists();
  RefreshOK();
  if (!IsTemplateWording()) GetDlgItem(IDC_TOP_TEXT)->SetWindowText(Load(IDS_MF_PROJECT_WORDING));
  return TRUE;
}

void CMapFieldDlg::OnOK() {
  ApplyAssigned();
  ETSLayoutDialog::OnOK();
}
