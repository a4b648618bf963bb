#include "sheets/designer/BoxLayoutOptions.h"

#include <algorithm>
#include <iterator>

#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "sheets/PropHelpers.h"
#include "sheets/designer/Label6Form.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XCommand.h"
#include "vlx/XVariant.h"

namespace {

using OptionsPg = CBoxLayoutOptions;
constexpr DLGITEMTEMPLATE kOptionItems[] = {
    {EDlgItemKind::Text, -1, u"Options:", 7, 7, 60, 8, 0},
    {EDlgItemKind::Text, 4494, u"", 70, 11, 190, 1, 0},
    {EDlgItemKind::Button, OptionsPg::IDC_SHOW_LABEL, u"Show &Label:", 17, 25, 70, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Edit, OptionsPg::IDC_LABEL, u"", 90, 23, 110, 12, WS_TABSTOP},
    {EDlgItemKind::ComboBox, OptionsPg::IDC_FIELDS, u"", 90, 23, 110, 80, CBS_DROPDOWNLIST | WS_TABSTOP},
    {EDlgItemKind::Button, OptionsPg::IDC_RESET, u"&Reset", 205, 22, 44, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, OptionsPg::IDC_MERGE, u"Merge &Cells", 17, 45, 120, 10, BS_AUTO3STATE | WS_TABSTOP},
    {EDlgItemKind::Button, OptionsPg::IDC_TRUNCATE, u"&Truncate text for fixed size boxes", 17, 61, 180, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
};
constexpr DLGTEMPLATE kOptionsTemplate = {OptionsPg::IDD, u"Options", WS_CHILD | DS_CONTROL, 267, 120, u"MS Shell Dlg", 8,
                                          kOptionItems, std::size(kOptionItems)};

constexpr UINT IDS_FIELD_LABEL = 4475, IDS_OPTIONS_TEXT_BOX = 4368;
// What the entire box takes of the record: the pictures keep their own picture and flags.
constexpr LONG kPicturesKeepMembers = CL6ItemStyle::M_FLAG13 | CL6ItemStyle::M_FLAG12 | CL6ItemStyle::M_ITEM_REF;
constexpr int kOptionsEntireBox = 5;

LONG fieldIdOfEntry(vlxl6::ILSItem* item) { return item ? item->GetFieldDef(nullptr) : -1; }

CString defaultLabelOf(vlxl6::ILSItem* item) { return designer::CaptionOf(item) + u":"; }

}  // namespace

BEGIN_MESSAGE_MAP(CBoxLayoutOptions, CXBasePropPage)
ON_BN_CLICKED(CBoxLayoutOptions::IDC_SHOW_LABEL, OnShowLabel)
ON_BN_CLICKED(CBoxLayoutOptions::IDC_RESET, OnReset)
ON_BN_CLICKED(CBoxLayoutOptions::IDC_MERGE, OnMerge)
ON_BN_CLICKED(CBoxLayoutOptions::IDC_TRUNCATE, OnTruncate)
ON_CBN_SELCHANGE(CBoxLayoutOptions::IDC_FIELDS, OnChanged)
ON_EN_CHANGE(CBoxLayoutOptions::IDC_LABEL, OnChanged)
END_MESSAGE_MAP()

CBoxLayoutOptions::CBoxLayoutOptions(designer::CLayoutItemSelection& selection, CLabel6Form& canvas)
    : CXBasePropPage(kOptionsTemplate), m_selection(selection), m_canvas(canvas) {
  m_selection.readItemStyle(m_record);
  const auto items = m_selection.items();
  if (items.size() == 1 && designer::IsTextBox(items[0].get())) m_labelItem = items[0];
  int fields = 0;
  for (const auto& item : items) fields += item->GetItemType() == designer::kFieldItem ? 1 : 0;
  m_singleField = fields == 1;
}

int CBoxLayoutOptions::checkOf(int id) const { return CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck(); }

void CBoxLayoutOptions::setCheck(int id, int state) { CButton(GetDlgItem(id)->GetSafeHwnd()).SetCheck(state); }

BOOL CBoxLayoutOptions::OnInitDialog() {
  CXBasePropPage::OnInitDialog();
  CWnd* edit = GetDlgItem(IDC_LABEL);
  if (isLabelMode()) {
    CString caption;
    AfxLoadString(IDS_FIELD_LABEL, caption);
    GetDlgItem(IDC_SHOW_LABEL)->SetWindowText(caption);
    edit->ShowWindow(SW_HIDE);
    fillFields();
    setCheck(IDC_SHOW_LABEL, m_startEntry >= 0 ? BST_CHECKED : BST_UNCHECKED);
    OnShowLabel();
  } else {
    GetDlgItem(IDC_FIELDS)->ShowWindow(SW_HIDE);
    const bool noLabels = m_selection.noItemCanShowLabel();
    GetDlgItem(IDC_SHOW_LABEL)->EnableWindow(!noLabels);
    if (!noLabels) setCheck(IDC_SHOW_LABEL, (m_record.itemFlags & designer::kShowLabelFlag) ? BST_CHECKED : BST_UNCHECKED);
    for (const auto& item : m_selection.items()) {
      auto* field = dynamic_cast<vlxl6::ILSField*>(item.get());
      if (!m_singleField || !field || item->GetItemType() != designer::kFieldItem) continue;
      XVariant label;
      field->GetLabelText(label);
      m_label = CString(label.GetText());
      m_hasLabel = true;
    }
    OnShowLabel();
    if (m_hasLabel) edit->SetWindowText(m_label);
    updateReset();
  }
  int state = 0;
  const bool mergeable = m_selection.canMerge(state);
  GetDlgItem(IDC_MERGE)->EnableWindow(mergeable);
  m_mergeState = state == 1 ? BST_CHECKED : state == 2 ? BST_INDETERMINATE : BST_UNCHECKED;
  setCheck(IDC_MERGE, m_mergeState);
  const bool noText = m_selection.noItemHoldsText();
  GetDlgItem(IDC_TRUNCATE)->EnableWindow(!noText);
  if (!noText) setCheck(IDC_TRUNCATE, (m_record.itemFlags & designer::kTruncateFlag) ? BST_CHECKED : BST_UNCHECKED);
  setDirty(false);
  return TRUE;
}

// The fields a text box can label: placed, not showing their own label, not labelled already.
void CBoxLayoutOptions::fillFields() {
  CComboBox list(GetDlgItem(IDC_FIELDS)->GetSafeHwnd());
  const auto all = designer::AllItems(m_canvas.GetLayout());
  std::vector<LONG> taken;
  for (const auto& item : all)
    if (item != m_labelItem && designer::IsTextBox(item.get()) && fieldIdOfEntry(item.get()) >= 0)
      taken.push_back(fieldIdOfEntry(item.get()));
  const LONG current = fieldIdOfEntry(m_labelItem.get());
  for (const auto& item : all) {
    const LONG field = fieldIdOfEntry(item.get());
    const CString text = designer::CaptionOf(item.get());
    if (item->GetItemType() != designer::kFieldItem || (designer::ItemFlags(item.get()) & designer::kShowLabelFlag) ||
        text.IsEmpty() || std::find(taken.begin(), taken.end(), field) != taken.end())
      continue;
    const int index = list.AddString((text + u":").GetString());
    list.SetItemData(index, DWORD_PTR(field));
    if (field == current) m_startEntry = index;
  }
  list.SetCurSel(m_startEntry);
}

void CBoxLayoutOptions::OnShowLabel() {
  const bool on = checkOf(IDC_SHOW_LABEL) == BST_CHECKED;
  if (isLabelMode()) {
    GetDlgItem(IDC_FIELDS)->EnableWindow(on);
    CComboBox list(GetDlgItem(IDC_FIELDS)->GetSafeHwnd());
    if (list.GetCount() > 0 && list.GetCurSel() < 0) list.SetCurSel(0);
  } else {
    CWnd* edit = GetDlgItem(IDC_LABEL);
    edit->EnableWindow(m_hasLabel && on);
    if (m_hasLabel && on) {
      edit->SetFocus();
      CEdit(edit->GetSafeHwnd()).SetSel(0, -1);
    }
  }
  updateReset();
  setDirty(true);
}

void CBoxLayoutOptions::updateReset() {
  GetDlgItem(IDC_RESET)->EnableWindow(!isLabelMode() && GetDlgItem(IDC_LABEL)->IsWindowEnabled() &&
                                      m_selection.items().size() == 1);
}

void CBoxLayoutOptions::OnReset() {
  if (isLabelMode()) {
    CComboBox(GetDlgItem(IDC_FIELDS)->GetSafeHwnd()).SetCurSel(-1);
  } else {
    const auto items = m_selection.items();
    if (items.size() == 1) GetDlgItem(IDC_LABEL)->SetWindowText(defaultLabelOf(items[0].get()));
  }
  setDirty(true);
}

// The user toggles between merged and not merged, never back to mixed.
void CBoxLayoutOptions::OnMerge() {
  m_mergeState = m_mergeState == BST_UNCHECKED ? BST_CHECKED : BST_UNCHECKED;
  setCheck(IDC_MERGE, m_mergeState);
  setDirty(true);
}

void CBoxLayoutOptions::OnTruncate() {
  m_record.members |= CL6ItemStyle::M_TRUNCATED;
  setDirty(true);
}

int CBoxLayoutOptions::chosenEntry() const {
  CWnd* list = GetDlgItem(IDC_FIELDS);
  return list->IsWindowEnabled() ? CComboBox(list->GetSafeHwnd()).GetCurSel() : -1;
}

void CBoxLayoutOptions::applyLabelBinding() {
  const int chosen = chosenEntry();
  if (chosen == m_startEntry || !m_labelItem) return;
  auto* target = static_cast<vlx::XObj*>(m_labelItem.get());
  if (chosen < 0) {
    CString plain;
    AfxLoadString(IDS_OPTIONS_TEXT_BOX, plain);
    return designer::RunDesignCommand(XCommand(plain.GetString(), target));
  }
  const auto field = LONG(CComboBox(GetDlgItem(IDC_FIELDS)->GetSafeHwnd()).GetItemData(chosen));
  XPtr<XChFieldDef> definition;
  for (const auto& item : designer::AllItems(m_canvas.GetLayout()))
    if (item->GetItemType() == designer::kFieldItem && fieldIdOfEntry(item.get()) == field) item->GetFieldDef(&definition);
  if (!definition) return;
  XCommand bind(u"", target);
  bind.value.SetObject(definition.get());
  designer::RunDesignCommand(bind);
  auto* fields = dynamic_cast<IXFldPropHelper*>(m_owner ? m_owner->getSink() : nullptr);
  if (!fields) return;
  XPtr<XProperty> text, shadow;
  if (XCreateProp(&text, XP_TEXT) && fields->getFieldProp(field, text.get()))
    m_labelItem->SetStyle(dynamic_cast<CTextStyle*>(text.get()));
  if (XCreateProp(&shadow, XP_TEXT_SHADOW) && fields->getFieldProp(field, shadow.get()))
    m_labelItem->SetStyle(dynamic_cast<CShadowStyle*>(shadow.get()));
}

std::vector<XPtr<vlxl6::ILSItem>> CBoxLayoutOptions::targets() const {
  return m_entireBox ? designer::AllItems(m_canvas.GetLayout()) : m_selection.items();
}

bool CBoxLayoutOptions::doApply() {
  m_entireBox = m_owner && m_owner->getApplyMode() == kOptionsEntireBox;
  int state = 0;
  if (GetDlgItem(IDC_MERGE)->IsWindowEnabled() && m_mergeState != BST_INDETERMINATE && m_selection.canMerge(state) &&
      state != (m_mergeState == BST_CHECKED ? 1 : 0)) {
    m_selection.merge(m_mergeState == BST_CHECKED);
    m_canvas.Relayout();
  }
  const bool truncate = checkOf(IDC_TRUNCATE) == BST_CHECKED;
  m_record.itemFlags = truncate ? m_record.itemFlags | designer::kTruncateFlag : m_record.itemFlags & ~designer::kTruncateFlag;
  if (isLabelMode()) {
    applyLabelBinding();
  } else {
    const bool show = checkOf(IDC_SHOW_LABEL) == BST_CHECKED;
    if (show != bool(m_record.itemFlags & designer::kShowLabelFlag)) {
      m_record.itemFlags = show ? m_record.itemFlags | designer::kShowLabelFlag : m_record.itemFlags & ~designer::kShowLabelFlag;
      m_record.members |= CL6ItemStyle::M_LABEL_SHOWN;
    }
  }
  CL6ItemStyle written = m_record;
  if (m_entireBox) written.members &= ~kPicturesKeepMembers;
  for (const auto& item : targets()) designer::CLayoutItemSelection::writeItemStyle(item.get(), written);
  if (!isLabelMode() && m_hasLabel && GetDlgItem(IDC_LABEL)->IsWindowEnabled()) {
    CString text = GetDlgItem(IDC_LABEL)->GetWindowText();
    const auto items = m_selection.items();
    if (items.size() == 1 && text == defaultLabelOf(items[0].get())) text.Empty();
    m_canvas.ApplyFieldLabelText(text, !m_entireBox);
  }
  return true;
}
