#include "sheets/CSelectFieldDlg.h"

#include "sheets/CChkFieldsList.h"
#include "sheets/CXFormatFieldsPropSheet.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"

namespace {

constexpr EXProperty kSelectFieldKinds[] = {XP_TEXT, XP_TEXT_SHADOW};
constexpr EApplyMode kLabelsApplied = EApplyMode(9);

CString FieldNameOf(vlx::XObj* object) {
  auto* named = dynamic_cast<XObject*>(object);
  return named ? named->GetName() : CString();
}

}  // namespace

BEGIN_MESSAGE_MAP(CSelectFieldDlg, CXBasePropPage)
ON_CONTROL(CLBN_CHKCHANGE, CChkFieldsList::IDC_FIELDS, OnCheckChanged)
ON_LBN_SELCHANGE(CChkFieldsList::IDC_FIELDS, OnSelectionChanged)
ON_BN_CLICKED(CChkFieldsList::IDC_CHECK_ALL, OnCheckAll)
ON_BN_CLICKED(CChkFieldsList::IDC_UNCHECK_ALL, OnUncheckAll)
ON_BN_CLICKED(CChkFieldsList::IDC_CLEAR_FORMAT, OnClearFormat)
END_MESSAGE_MAP()

CSelectFieldDlg::CSelectFieldDlg(CXFormatFieldsPropSheet* sheet, IXBoxPropHelper* helper)
    : CXBasePropPage(CChkFieldsList::FieldsTemplate()), m_sheet(sheet), m_helper(helper) {}

CCheckListBox CSelectFieldDlg::list() const {
  return CCheckListBox(GetDlgItem(CChkFieldsList::IDC_FIELDS)->GetSafeHwnd());
}

long CSelectFieldDlg::fieldAt(int index) const { return long(list().GetItemData(index)); }

BOOL CSelectFieldDlg::OnInitDialog() {
  CXBasePropPage::OnInitDialog();
  GetDlgItem(CChkFieldsList::IDC_NOTE)->ShowWindow(SW_SHOW);
  GetDlgItem(CChkFieldsList::IDC_CLEAR_FORMAT)->EnableWindow(FALSE);
  m_initialised = true;
  refillListMode();
  return TRUE;
}

bool CSelectFieldDlg::isFieldDefine(long fieldId) const { return hasFormatIn(fieldId, isFieldMode()); }

bool CSelectFieldDlg::hasFormatIn(long fieldId, bool valueFormat) const {
  for (EXProperty kind : kSelectFieldKinds) {
    XPtr<XProperty> property = m_sheet->fetchFieldProp(fieldId, kind, valueFormat);
    if (property && property->GetMembers() != 0) return true;
  }
  return false;
}

void CSelectFieldDlg::setFieldMode(bool fieldMode) {
  m_fieldMode = fieldMode;
  m_switchPending = true;
  refillListMode();
}

// Every field the box helper lists but pictures; a field with a format of its own is checked.
void CSelectFieldDlg::refillListMode() {
  CCheckListBox fields = list();
  m_filling = true;
  fields.ResetContent();
  XPtr<XIterator> definitions;
  if (m_helper) m_helper->enumFieldDefs(&definitions);
  for (XPtr<vlx::XObj> item; definitions && definitions->GetNext(&item);) {
    auto* definition = dynamic_cast<XChFieldDef*>(item.get());
    if (!definition || definition->GetType() == eftPicture) continue;
    const int index = fields.AddString(FieldNameOf(item.get()));
    fields.SetItemData(index, DWORD_PTR(definition->GetId()));
    fields.SetCheck(index, hasFormatIn(definition->GetId(), m_fieldMode) ? BST_CHECKED : BST_UNCHECKED);
  }
  markFormattedFields();
  if (fields.GetCount() > 0) fields.SetSel(0);
  m_filling = false;
  // Edits made before a switch go to the formats switched from; then the checks become the
  // fields to format.
  m_sheet->storeEdits(false);
  m_switchPending = false;
  doCheckChange(false);
  OnSelectionChanged();
}

// A field with a format of its own shows "*" after its name.
void CSelectFieldDlg::markFormattedFields() {
  CCheckListBox fields = list();
  const bool filling = m_filling;
  m_filling = true;
  for (int i = 0; i < fields.GetCount(); ++i) {
    CString text;
    fields.GetText(i, text);
    text.Replace(u"*", u"");
    if (hasFormatIn(fieldAt(i), m_fieldMode)) text += u"*";
    const DWORD_PTR data = fields.GetItemData(i);
    const int check = fields.GetCheck(i);
    const bool selected = fields.GetSel(i) > 0;
    fields.DeleteString(i);
    fields.InsertString(i, text);
    fields.SetItemData(i, data);
    fields.SetCheck(i, check);
    if (selected) fields.SetSel(i);
  }
  m_filling = filling;
}

void CSelectFieldDlg::doCheckChange(bool store) {
  if (!m_initialised || m_inCheckChange) return;
  m_inCheckChange = true;
  if (store) m_sheet->storeEdits(false);
  CCheckListBox fields = list();
  CStdPropList collected;
  std::set<long>& checked = m_sheet->checkedFields();
  for (int i = 0; i < fields.GetCount(); ++i) {
    const long id = fieldAt(i);
    if (fields.GetCheck(i) != BST_CHECKED) {
      checked.erase(id);
      continue;
    }
    checked.insert(id);
    for (EXProperty kind : kSelectFieldKinds)
      if (XPtr<XProperty> property = m_sheet->fetchFieldProp(id, kind, isFieldMode())) collected.Add(property.get());
  }
  m_sheet->enableFormatTabs(!checked.empty());
  GetDlgItem(CChkFieldsList::IDC_CLEAR_FORMAT)->EnableWindow(!checked.empty());
  if (!checked.empty()) m_sheet->loadIntoPages(collected);
  m_sheet->invalidatePreview();
  m_inCheckChange = false;
}

void CSelectFieldDlg::OnSelectionChanged() {
  if (!m_initialised || m_filling) return;
  m_sheet->storeEdits(false);
  CCheckListBox fields = list();
  bool first = true;
  for (int i = 0; i < fields.GetCount(); ++i) {
    if (fields.GetSel(i) <= 0) continue;
    XPtr<XProperty> text = m_sheet->fetchFieldProp(fieldAt(i), XP_TEXT, isFieldMode());
    XPtr<XProperty> shadow = m_sheet->fetchFieldProp(fieldAt(i), XP_TEXT_SHADOW, isFieldMode());
    auto* textStyle = dynamic_cast<CTextStyle*>(text.get());
    auto* shadowStyle = dynamic_cast<CShadowStyle*>(shadow.get());
    if (!textStyle || !shadowStyle) continue;
    if (first) {
      m_sampleText = *textStyle;
      m_sampleShadow = *shadowStyle;
    } else {
      m_sampleText.Intersect(*textStyle);
      m_sampleShadow.Intersect(*shadowStyle);
    }
    first = false;
  }
  if (first) m_sampleText.members = m_sampleShadow.members = 0;
  m_sheet->invalidatePreview();
}

void CSelectFieldDlg::checkAll(int check) {
  m_sheet->storeEdits(false);
  CCheckListBox fields = list();
  for (int i = 0; i < fields.GetCount(); ++i) fields.SetCheck(i, check);
  doCheckChange(false);
}

// The checked fields lose their own formats.
void CSelectFieldDlg::OnClearFormat() {
  CStdPropList cleared;
  for (long id : m_sheet->checkedFields()) {
    for (EXProperty kind : kSelectFieldKinds) {
      XPtr<XProperty> empty;
      if (!XCreateProp(&empty, kind) || !empty) continue;
      empty->SetMembers(0);
      m_sheet->storeFieldProp(id, empty.get(), isFieldMode());
      cleared.Add(empty.get());
    }
  }
  m_sheet->loadIntoPages(cleared);
  if (CWnd* apply = m_sheet->GetDlgItem(CXNewPropSheet::IDC_APPLY)) apply->EnableWindow(TRUE);
  OnSelectionChanged();
  for (int i = 0; i < m_sheet->GetPageCount(); ++i)
    if (auto* page = dynamic_cast<CXBasePropPage*>(m_sheet->GetPage(i))) page->setDirty(true);
  markFormattedFields();
}

bool CSelectFieldDlg::onApply(CStdPropList* changes, EApplyMode) {
  if (changes)
    changes->ForEach([this](XProperty* property) {
      for (long id : m_sheet->checkedFields()) m_sheet->storeFieldProp(id, property, isFieldMode());
    });
  if (m_helper) {
    CStdPropList none;
    none.SetEvent(m_helper);
    m_helper->onApply(&none, kLabelsApplied);
    m_helper->onApply(&none, eamSelection);
  }
  m_applied = true;
  if (GetSafeHwnd()) markFormattedFields();
  return true;
}

bool CSelectFieldDlg::isConditionalFormat() { return m_helper && m_helper->isConditionalFormat(); }

long CSelectFieldDlg::getSelectedPicture(CImgCBData& data, bool& mixed) const {
  return m_helper ? m_helper->getSelectedPicture(data, mixed) : -1;
}

bool CSelectFieldDlg::doReplacePicture(CWnd* parent, CImgCBData* data) {
  return m_helper && m_helper->doReplacePicture(parent, data);
}

void CSelectFieldDlg::drawSample(CDC* dc, const CRect& rect) {
  if (m_initialised) CChkFieldsList::DrawFieldsSample(dc, rect, m_sampleText, m_sampleShadow);
}
