#include "controllers/conditions/CFPropHelper.h"

#include "VLZtxx/records/CL6PosStyle.h"
#include "ZTChart/elements/boxes/CZTBox.h"
#include "ZTChart/elements/chart/CZTSelection.h"
#include "controllers/conditions/CondCatchers.h"
#include "controllers/conditions/CondFormDlg.h"
#include "controllers/conditions/CondStrings.h"
#include "platform/ui/CheckListBox.h"
#include "view/ZentaraView.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XChDesign.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIterator.h"

namespace {

constexpr EApplyMode kLabelMode = EApplyMode(9);

std::unique_ptr<CCondFormatSet> CopyOf(const CCondFormatSet& source) {
  auto copy = std::make_unique<CCondFormatSet>(source.condition.get());
  const auto copyMap = [](const CCondFormatSet::DesignMap& from, CCondFormatSet::DesignMap& to) {
    for (const auto& [key, list] : from)
      if (list) list->ForEach([&, key = key](XProperty* property) { CCondFormatSet::ListOf(to, key).AddCopy(property); });
  };
  copyMap(source.valueMap, copy->valueMap);
  copyMap(source.labelMap, copy->labelMap);
  return copy;
}

// The box lists of the working copy reach the helper through their event.
void SetBoxEvents(CCondFormatSet& set, IXPropEvent* event) {
  for (CCondFormatSet::DesignMap* map : {&set.valueMap, &set.labelMap})
    if (const auto box = map->find(CCondFormatSet::kBoxKey); box != map->end() && box->second) {
      if (event) box->second->SetEvent(event);
      else box->second->ClearEvent();
    }
}

XPtr<vlxl6::ILSBoxLayout> BoxLayoutOf(XChPosition* box) {
  CL6PosStyle style(CL6PosStyle::M_LAYOUT);
  if (!box || !box->GetL6PosStyle(style, 1) || !style.layout) return {};
  return XPtr<vlxl6::ILSBoxLayout>(style.layout.get());
}

// Found, not made: the chart stays as it is when it has no such design.
XPtr<XChBoxDesign> LevelDesignOf(XChart* chart, LONG level) {
  XPtr<XIterator> designs;
  if (chart) chart->EnumBoxDesigns(&designs);
  for (XPtr<vlx::XObj> next; designs && designs->GetNext(&next) && next;)
    if (XPtr<XChBoxDesign> design(next.get()); design && design->GetLevel() == level) return design;
  return {};
}

struct ClearChoice {
  UINT text;
  DWORD bit;
};
constexpr ClearChoice kClearChoices[] = {
    {IDS_COND_BOX_FORMAT, CCondItem::kBoxChanged},
    {IDS_COND_FIELD_FORMAT, CCondItem::kFieldsChanged},
    {IDS_COND_CONNECTOR_FORMAT, CCondItem::kConnectorChanged},
};

}  // namespace

CCFPropHelper::CCFPropHelper(CCondFormDlg* dialog, CCondItem* record)
    : m_dialog(dialog), m_record(record), m_copy(CopyOf(*record->formats)) {
  SetBoxEvents(*m_copy, this);
}

CCFPropHelper::~CCFPropHelper() { SetBoxEvents(*m_copy, nullptr); }

CStdPropList& CCFPropHelper::BoxList() {
  CStdPropList& list = CCondFormatSet::ListOf(m_copy->valueMap, CCondFormatSet::kBoxKey);
  list.SetEvent(this);
  return list;
}

bool CCFPropHelper::onApply(CStdPropList* applied, EApplyMode mode) {
  const bool labels = mode == kLabelMode;
  CCondFormatSet::DesignMap& copyMap = labels ? m_copy->labelMap : m_copy->valueMap;
  CCondFormatSet::DesignMap& recordMap = labels ? m_record->formats->labelMap : m_record->formats->valueMap;
  for (const auto& [key, list] : copyMap) {
    const auto own = recordMap.find(key);
    if (!list || own == recordMap.end() || !own->second) continue;
    list->ForEach([&, key = key](XProperty* working) {
      XProperty* source = key == CCondFormatSet::kBoxKey ? (applied ? applied->Find(working->GetPropId()) : nullptr) : working;
      XProperty* target = own->second->Find(working->GetPropId());
      if (!source || !target) return;
      target->SetMembers(source->GetMembers());
      if (source->GetMembers() == 0) return;
      target->CompleteFrom(*source, source->GetMembers());
      m_changed = true;
    });
  }
  if (m_changed && m_dialog) m_dialog->Preview().Invalidate();
  return true;
}

long CCFPropHelper::getSelectedPicture(CImgCBData& data, bool& mixed) const {
  return m_dialog ? m_dialog->getSelectedPicture(data, mixed) : 0;
}

bool CCFPropHelper::doReplacePicture(CWnd* parent, CImgCBData* data) {
  return m_dialog && m_dialog->doReplacePicture(parent, data);
}

bool CCFPropHelper::Read(CCondFormatSet::DesignMap& map, long fieldId, XProperty* property) {
  const auto list = map.find(fieldId);
  XProperty* stored = property && list != map.end() && list->second ? list->second->Find(property->GetPropId()) : nullptr;
  return stored && property->CopyFrom(*stored);
}

void CCFPropHelper::Store(CCondFormatSet::DesignMap& map, long fieldId, XProperty* property) {
  const auto list = map.find(fieldId);
  if (!property || list == map.end() || !list->second) return;
  XProperty* stored = list->second->Find(property->GetPropId());
  if (!stored) return;
  if (property->GetMembers() != 0) {
    stored->CompleteFrom(*property, property->GetMembers());
    stored->SetMembers(stored->GetMembers() | property->GetMembers());
    return;
  }
  list->second->Remove(property->GetPropId());
  list->second->Add(property);
}

bool CCFPropHelper::getFieldProp(long fieldId, XProperty* property) { return Read(m_copy->valueMap, fieldId, property); }
void CCFPropHelper::setFieldProp(long fieldId, XProperty* property) { Store(m_copy->valueMap, fieldId, property); }
bool CCFPropHelper::getLabelProp(long fieldId, XProperty* property) { return Read(m_copy->labelMap, fieldId, property); }
void CCFPropHelper::setLabelProp(long fieldId, XProperty* property) { Store(m_copy->labelMap, fieldId, property); }

bool CCFPropHelper::enumFieldDefs(XIterator** out) {
  ICondCatcher* catcher = m_dialog ? m_dialog->GetCatcher() : nullptr;
  return catcher && catcher->EnumFieldDefs(out);
}

bool CCFPropHelper::hasSelectedObjects() {
  CZTSelection* selection = m_dialog && m_dialog->GetView() ? m_dialog->GetView()->GetSelection() : nullptr;
  CZTBoxList boxes(false);
  return selection && selection->GetBoxList(boxes) && boxes.GetCount() > 0;
}

bool CCFPropHelper::getStdProp(EXProperty kind, XProperty** out) {
  XProperty* found = m_dialog && m_dialog->GetStandardList() ? m_dialog->GetStandardList()->Find(kind) : nullptr;
  if (found && out) *out = found;
  return found != nullptr;
}

bool CCFPropHelper::getFieldPropOf(long fieldId, XProperty* property) {
  return m_dialog && m_dialog->GetFieldFormats() && Read(*m_dialog->GetFieldFormats(), fieldId, property);
}

bool CCFPropHelper::getBoxLayout(vlxl6::ILSBoxLayout** out) {
  CZentaraView* view = m_dialog ? m_dialog->GetView() : nullptr;
  if (!view || !out) return false;
  CZTBox* active = view->GetActiveBox();
  XPtr<vlxl6::ILSBoxLayout> layout = active ? BoxLayoutOf(active->GetXPosition()) : nullptr;
  XPtr<XChPosition> sample;
  if (const XPtr<XChBoxDesign> design = layout ? nullptr : LevelDesignOf(view->GetXChart(), 1))
    if (design->GetAsPosition(&sample)) layout = BoxLayoutOf(sample.get());
  if (!layout) return false;
  layout->AddRef();
  *out = layout.get();
  return true;
}

XPtr<XChFieldDef> CCFPropHelper::FirstTextField() {
  XPtr<XIterator> fieldDefs;
  if (!enumFieldDefs(&fieldDefs)) return {};
  for (XPtr<vlx::XObj> object; fieldDefs && fieldDefs->GetNext(&object);)
    if (XPtr<XChFieldDef> fieldDef(object.get()); fieldDef && fieldDef->GetType() != eftPicture) return fieldDef;
  return {};
}

bool CCFPropHelper::HasTextFields() { return FirstTextField() != nullptr; }

CCFClearDlg::CCFClearDlg(CWnd* parent, DWORD* changed) : CCheckListDialog(parent), m_changed(changed) {
  m_caption = CondString(IDS_COND_CLEAR_FORMAT);
}

BOOL CCFClearDlg::OnInitDialog() {
  CCheckListDialog::OnInitDialog();
  CCheckListBox list(GetDlgItem(IDC_LIST)->GetSafeHwnd());
  for (const ClearChoice& choice : kClearChoices) {
    const int index = list.AddString(CondString(choice.text).GetString());
    if (index >= 0) list.SetCheck(index, m_changed && (*m_changed & choice.bit) ? 1 : 0);
  }
  return TRUE;
}

void CCFClearDlg::OnOK() {
  CCheckListBox list(GetDlgItem(IDC_LIST)->GetSafeHwnd());
  DWORD chosen = 0;
  for (int index = 0; index < int(std::size(kClearChoices)); ++index)
    if (list.GetCheck(index) == 1) chosen |= kClearChoices[index].bit;
  if (m_changed) *m_changed = chosen;
  EndDialog(IDOK);
}
