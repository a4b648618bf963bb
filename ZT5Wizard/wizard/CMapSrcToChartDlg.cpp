#include "wizard/CMapSrcToChartDlg.h"

#include <iterator>
#include <string>

#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "ZT5Wizard/RefreshKeyField.h"
#include "import/fields/FieldAccess.h"
#include "import/fields/ProjectFields.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"
#include "vlx/XCommand.h"

namespace {

using SourceToChart = CMapSrcToChartDlg;

constexpr DLGITEMTEMPLATE kSourceToChartItems[] = {
    {EDlgItemKind::Text, -1, u"Zentara Field", 7, 7, 120, 8, 0},
    {EDlgItemKind::ComboBox, SourceToChart::IDC_CHART_FIELD, u"", 7, 17, 160, 100, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Field From Source", 7, 35, 120, 8, 0},
    {EDlgItemKind::Edit, SourceToChart::IDC_SOURCE_FIELD, u"", 7, 45, 160, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 63, 66, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 117, 66, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kSourceToChartTemplate{SourceToChart::IDD, u"Import Field From Source", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                             174, 87, u"MS Shell Dlg", 8, kSourceToChartItems, std::size(kSourceToChartItems)};

constexpr UINT IDS_MAPPING_MISMATCH = 4593;

bool NameTaken(XProject* project, const CString& name) {
  for (const XPtr<XChFieldDef>& field : ProjectFields(project))
    if (NameOf(field.get()).CompareNoCase(name.GetString()) == 0) return true;
  return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMapSrcToChartDlg, CHelpDlg)
ON_CONTROL(CBN_EDITCHANGE, CMapSrcToChartDlg::IDC_CHART_FIELD, OnTextChanged)
ON_CBN_SELCHANGE(CMapSrcToChartDlg::IDC_CHART_FIELD, OnTextChanged)
END_MESSAGE_MAP()

CMapSrcToChartDlg::CMapSrcToChartDlg(XProject* chart, XProject* source, LONG sourceFieldId, CWnd* parent)
    : CHelpDlg(kSourceToChartTemplate, parent), m_chart(chart), m_source(source), m_sourceFieldId(sourceFieldId) {}

BOOL CMapSrcToChartDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  CComboBox charts(GetDlgItem(IDC_CHART_FIELD)->GetSafeHwnd());
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_chart))
    if (IsFieldRefreshable(field.get())) charts.SetItemData(charts.AddString(NameOf(field.get())), DWORD_PTR(field->GetId()));
  // The proposal is a new chart field named like the source field.
  const XPtr<XChFieldDef> source = FieldOf(m_source, m_sourceFieldId);
  const CString name = source ? NameOf(source.get()) : CString();
  GetDlgItem(IDC_SOURCE_FIELD)->SetWindowText(name);
  charts.SetCurSel(-1);
  charts.SetWindowText(name);
  OnTextChanged();
  return TRUE;
}

void CMapSrcToChartDlg::OnTextChanged() { GetDlgItem(IDOK)->EnableWindow(!GetDlgItem(IDC_CHART_FIELD)->GetWindowText().IsEmpty()); }

LONG CMapSrcToChartDlg::MeantField(const CString& typed) const {
  CComboBox charts(GetDlgItem(IDC_CHART_FIELD)->GetSafeHwnd());
  CString text;
  // An entry stays chosen only while the box shows its text: typing over it chooses none.
  if (const int chosen = charts.GetCurSel(); chosen != CB_ERR && charts.GetLBText(chosen, text) != CB_ERR && text == typed)
    return LONG(charts.GetItemData(chosen));
  for (int item = 0; item < charts.GetCount(); ++item)
    if (charts.GetLBText(item, text) != CB_ERR && text.CompareNoCase(typed.GetString()) == 0) return LONG(charts.GetItemData(item));
  return -1;
}

void CMapSrcToChartDlg::OnOK() {
  const CString typed = GetDlgItem(IDC_CHART_FIELD)->GetWindowText();
  if (typed.IsEmpty()) return;
  const XPtr<XChFieldDef> source = FieldOf(m_source, m_sourceFieldId);
  const XPtr<XChFieldDef> chart = FieldOf(m_chart, MeantField(typed));
  if (chart && source) {
    if (!IsFieldsMappingAllowed(source->GetType(), chart->GetType())) {
      CString text;
      AfxLoadString(IDS_MAPPING_MISMATCH, text);
      AfxMessageBox(text.GetString(), MB_OK | MB_ICONWARNING);
      return;
    }
    m_chartFieldId = chart->GetId();
    EndDialog(IDOK);
    return;
  }
  const LONG made = CreateField(typed);
  if (made == -1) return;
  m_chartFieldId = made;
  m_created = true;
  EndDialog(IDOK);
}

LONG CMapSrcToChartDlg::CreateField(const CString& typed) {
  CString name = typed;
  for (int number = 1; NameTaken(m_chart, name); ++number) {
    name = typed;
    name += FromUtf8(std::to_string(number)).GetString();
  }
  XPtr<XChFieldDef> field;
  if (!m_chart || m_chart->CreateFieldDef(&field, -1) < 0 || !field) return -1;
  m_chart->ExecuteCommand(XCommand(name.GetString(), static_cast<vlx::XObj*>(field.get())));
  if (const XPtr<XChFieldDef> source = FieldOf(m_source, m_sourceFieldId)) {
    XPropAuto<CPropT<CFieldDefStyle, XP_FIELD_DEF>> style(CFieldDefStyle::kAllMembers);
    if (source->GetFieldDefStyle(style)) m_chart->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(&style), static_cast<vlx::XObj*>(field.get())));
  }
  return field->GetId();
}
