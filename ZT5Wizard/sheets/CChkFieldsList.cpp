#include "sheets/CChkFieldsList.h"

#include <iterator>

#include "ZTChart/elements/chart/ChartDrawing.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/CXFormatFieldsPropSheet.h"
#include "sheets/FormatFieldPropHelper.h"

namespace {

using FieldsIds = CChkFieldsList;
constexpr DLGITEMTEMPLATE kFieldsItems[] = {
    {EDlgItemKind::ListBox, FieldsIds::IDC_FIELDS, u"", 7, 7, 150, 120,
     LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, FieldsIds::IDC_CHECK_ALL, u"&Check All", 165, 7, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, FieldsIds::IDC_UNCHECK_ALL, u"&Uncheck All", 165, 25, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, FieldsIds::IDC_CLEAR_FORMAT, u"Clear &Format", 165, 43, 60, 14, BS_PUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Text, FieldsIds::IDC_NOTE, u"*Format changes if condition is true.", 7, 131, 150, 8, 0},
};
constexpr DLGTEMPLATE kFieldsTemplate = {CChkFieldsList::IDD, u"Fields", WS_CHILD | WS_CAPTION, 232, 145,
                                         u"MS Shell Dlg", 8, kFieldsItems, std::size(kFieldsItems)};

constexpr LONG kSampleTextBits = 0x8F, kSampleShadowBits = 0x39;
constexpr UINT IDS_FIELDS_SAMPLE = 4014;

// The plain look "Clear Format" gives a field: Arial 12, black, and a white shadow offset by 1/18 inch.
void ResetText(CTextStyle& text) {
  text = CTextStyle();
  text.SetFaceName(u"Arial");
  text.font.lfHeight = -12;
  text.font.lfWeight = 400;
  text.color = 0;
  text.wordWrap = 0;
  text.align = 6;
  text.members = 0x3FF;
}

void ResetShadow(CShadowStyle& shadow) {
  shadow = CShadowStyle();
  shadow.shadowColor = 0xFFFFFF;
  shadow.offsetHorizontal = shadow.offsetVertical = 1 / 18.0;
  shadow.members = 0x3F;
}

}  // namespace

BEGIN_MESSAGE_MAP(CChkFieldsList, CXBasePropPage)
ON_CONTROL(CLBN_CHKCHANGE, CChkFieldsList::IDC_FIELDS, OnCheckChanged)
ON_LBN_SELCHANGE(CChkFieldsList::IDC_FIELDS, OnSelectionChanged)
ON_BN_CLICKED(CChkFieldsList::IDC_CHECK_ALL, OnCheckAll)
ON_BN_CLICKED(CChkFieldsList::IDC_UNCHECK_ALL, OnUncheckAll)
ON_BN_CLICKED(CChkFieldsList::IDC_CLEAR_FORMAT, OnClearFormat)
END_MESSAGE_MAP()

CChkFieldsList::CChkFieldsList(CXFormatFieldsPropSheet* sheet, IXFormatFieldPropHelper* helper)
    : CXBasePropPage(kFieldsTemplate), m_sheet(sheet), m_helper(helper) {}

const DLGTEMPLATE& CChkFieldsList::FieldsTemplate() { return kFieldsTemplate; }

CCheckListBox CChkFieldsList::list() const { return CCheckListBox(GetDlgItem(IDC_FIELDS)->GetSafeHwnd()); }

LONG CChkFieldsList::fieldAt(int index) const { return LONG(list().GetItemData(index)); }

BOOL CChkFieldsList::OnInitDialog() {
  CXBasePropPage::OnInitDialog();
  CCheckListBox fields = list();
  m_helper->FillFieldList(fields);
  for (int i = 0; i < fields.GetCount(); ++i)
    fields.SetCheck(i, m_helper->GetCheckedIds().Contains(DWORD(fieldAt(i))) ? BST_CHECKED : BST_UNCHECKED);
  GetDlgItem(IDC_NOTE)->ShowWindow(SW_HIDE);
  GetDlgItem(IDC_CLEAR_FORMAT)->EnableWindow(FALSE);
  if (fields.GetCount() > 0) fields.SetSel(0);
  m_initialised = true;
  OnSelectionChanged();
  doCheckChange(false);
  return TRUE;
}

void CChkFieldsList::doCheckChange(bool store) {
  if (!m_initialised) return;
  if (store) m_sheet->storeEdits(false);
  CCheckListBox fields = list();
  CStdPropList collected;
  bool anyChecked = false;
  for (int i = 0; i < fields.GetCount(); ++i) {
    const LONG id = fieldAt(i);
    if (fields.GetCheck(i) != BST_CHECKED) {
      m_helper->GetCheckedIds().Remove(DWORD(id));
      continue;
    }
    anyChecked = true;
    m_helper->GetCheckedIds().AddUnique(DWORD(id));
    const auto found = m_sheet->fields().find(id);
    if (found != m_sheet->fields().end() && found->second)
      found->second->ForEach([&collected](XProperty* property) { collected.AddCopy(property); });
  }
  m_sheet->enableFormatTabs(anyChecked);
  GetDlgItem(IDC_CLEAR_FORMAT)->EnableWindow(anyChecked);
  if (anyChecked) m_sheet->loadIntoPages(collected);
  m_sheet->invalidatePreview();
}

void CChkFieldsList::OnSelectionChanged() {
  if (!m_initialised) return;
  m_sheet->storeEdits(false);
  CCheckListBox fields = list();
  bool first = true;
  for (int i = 0; i < fields.GetCount(); ++i) {
    if (fields.GetSel(i) <= 0) continue;
    const auto found = m_sheet->fields().find(fieldAt(i));
    if (found == m_sheet->fields().end() || !found->second) continue;
    auto* text = dynamic_cast<CTextStyle*>(found->second->Find(XP_TEXT));
    auto* shadow = dynamic_cast<CShadowStyle*>(found->second->Find(XP_TEXT_SHADOW));
    if (first) {
      m_sampleText = text ? *text : CTextStyle();
      m_sampleShadow = shadow ? *shadow : CShadowStyle();
    } else {
      text ? m_sampleText.Intersect(*text) : void(m_sampleText.members = 0);
      shadow ? m_sampleShadow.Intersect(*shadow) : void(m_sampleShadow.members = 0);
    }
    first = false;
  }
  if (first) m_sampleText.members = m_sampleShadow.members = 0;
  m_sheet->invalidatePreview();
}

void CChkFieldsList::checkAll(int check) {
  m_sheet->storeEdits(false);
  CCheckListBox fields = list();
  for (int i = 0; i < fields.GetCount(); ++i) fields.SetCheck(i, check);
  doCheckChange(false);
}

void CChkFieldsList::OnClearFormat() {
  CStdPropList reset;
  for (const auto& [id, fieldList] : m_sheet->fields()) {
    if (!fieldList || !m_helper->GetCheckedIds().Contains(DWORD(id))) continue;
    if (auto* text = dynamic_cast<CTextStyle*>(fieldList->Find(XP_TEXT))) ResetText(*text);
    if (auto* shadow = dynamic_cast<CShadowStyle*>(fieldList->Find(XP_TEXT_SHADOW))) ResetShadow(*shadow);
    fieldList->ForEach([&reset](XProperty* property) { reset.AddCopy(property); });
  }
  m_sheet->loadIntoPages(reset);
  if (CWnd* apply = m_sheet->GetDlgItem(CXNewPropSheet::IDC_APPLY)) apply->EnableWindow(TRUE);
  OnSelectionChanged();
}

bool CChkFieldsList::doApply() {
  m_sheet->storeEdits(true);
  return true;
}

void CChkFieldsList::drawSample(CDC* dc, const CRect& rect) {
  if (m_initialised) DrawFieldsSample(dc, rect, m_sampleText, m_sampleShadow);
}

void CChkFieldsList::DrawFieldsSample(CDC* dc, const CRect& rect, const CTextStyle& text, const CShadowStyle& shadow) {
  if (!dc || (text.members & kSampleTextBits) != kSampleTextBits) return;
  CRect inner = rect;
  inner.DeflateRect(2, 2);
  CString sample;
  AfxLoadString(IDS_FIELDS_SAMPLE, sample);
  const bool shadowed = (shadow.members & kSampleShadowBits) == kSampleShadowBits;
  CChartDrawing::DrawTextGdiplus(dc, nullptr, sample, inner, text, shadowed ? &shadow : nullptr, true, -1, false, false);
}
