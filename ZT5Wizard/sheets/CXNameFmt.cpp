#include "sheets/CXNameFmt.h"

#include <iterator>
#include <string>

#include "Widgetry/CmnFieldDef.h"
#include "Widgetry/DefineFieldsDlg.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WindowStyles.h"
#include "sheets/ValueLists.h"
#include "vlx/XIFHolder.h"
#include "vlx/XLocaleInfo.h"
#include "vlx/XProject.h"

namespace {

using NameIds = CXNameFmt;
constexpr DLGITEMTEMPLATE kNameItems[] = {
    {EDlgItemKind::Text, -1, u"Name Formats:", 7, 7, 120, 8, 0},
    {EDlgItemKind::ListBox, NameIds::IDC_FORMATS, u"", 7, 17, 180, 110, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Preview:", 7, 132, 60, 8, 0},
    {EDlgItemKind::Text, NameIds::IDC_PREVIEW, u"", 7, 142, 180, 20, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 83, 170, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 137, 170, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kNameTemplate = {CXNameFmt::IDD, u"Name Formats", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       194, 190, u"MS Shell Dlg", 8, kNameItems, std::size(kNameItems)};
constexpr UINT IDS_NAME_FORMATS = 4294, IDS_SAMPLE_NAME = 4559;

}  // namespace

BEGIN_MESSAGE_MAP(CXNameFmt, CDialogBasedProp)
ON_LBN_SELCHANGE(CXNameFmt::IDC_FORMATS, OnFormatChosen)
END_MESSAGE_MAP()

CXNameFmt::CXNameFmt(XProperty* property, CWnd* parent) : CDialogBasedProp(kNameTemplate, parent), m_property(property) {
  if (!m_property) return;
  m_work.members = m_property->members & CNameStyle::M_NAME_FORMAT;
  m_work.nameFormat = m_property->nameFormat;
}

XLocaleInfo* CXNameFmt::formatter() const {
  auto* grid = dynamic_cast<CCGridDefineLabels*>(m_pParentWnd);
  XProject* project = grid ? grid->getCmnFieldDefList().GetXProject() : nullptr;
  XIFHolder* host = project ? project->GetIFHolder() : nullptr;
  return host ? host->getLocaleInfo() : nullptr;
}

BOOL CXNameFmt::OnInitDialog() {
  CDialogBasedProp::OnInitDialog();
  CListBox list(GetDlgItem(IDC_FORMATS)->GetSafeHwnd());
  FillValueList(list, ReadValueList(IDS_NAME_FORMATS));
  SelectItemByData(list, m_work.nameFormat);
  showPreview();
  m_initialised = true;
  return TRUE;
}

void CXNameFmt::OnFormatChosen() {
  if (!m_initialised) return;
  CListBox list(GetDlgItem(IDC_FORMATS)->GetSafeHwnd());
  if (list.GetCurSel() < 0) return;
  SetModified(true);
  // A chosen format is set even where the edited fields disagreed.
  m_work.members |= CNameStyle::M_NAME_FORMAT;
  m_work.nameFormat = int32_t(list.GetItemData(list.GetCurSel()));
  showPreview();
}

void CXNameFmt::showPreview() {
  CString preview;
  if (XLocaleInfo* locale = formatter()) {
    CString sample;
    AfxLoadString(IDS_SAMPLE_NAME, sample);
    std::u16string text;
    locale->FormatName(text, sample, m_work.nameFormat);
    preview = CString(text.c_str());
  }
  GetDlgItem(IDC_PREVIEW)->SetWindowText(preview);
}

bool CXNameFmt::doApply() {
  if (!m_property) return false;
  m_property->members = m_work.members;
  m_property->nameFormat = m_work.nameFormat;
  return true;
}
