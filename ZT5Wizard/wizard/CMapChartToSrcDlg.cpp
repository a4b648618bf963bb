#include "wizard/CMapChartToSrcDlg.h"

#include <iterator>

#include "ZT5Wizard/RefreshKeyField.h"
#include "import/fields/FieldAccess.h"
#include "import/fields/ProjectFields.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowStyles.h"

namespace {

using ChartToSource = CMapChartToSrcDlg;

constexpr DLGITEMTEMPLATE kChartToSourceItems[] = {
    {EDlgItemKind::Text, -1, u"Zentara Field", 7, 7, 120, 8, 0},
    {EDlgItemKind::Edit, ChartToSource::IDC_CHART_FIELD, u"", 7, 17, 160, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::Text, -1, u"Field From Source", 7, 35, 120, 8, 0},
    {EDlgItemKind::ComboBox, ChartToSource::IDC_SOURCE_FIELD, u"", 7, 45, 160, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 63, 66, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 117, 66, 50, 14, BS_PUSHBUTTON | WS_TABSTOP},
};
constexpr DLGTEMPLATE kChartToSourceTemplate{ChartToSource::IDD, u"Import Field From Source", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                             174, 87, u"MS Shell Dlg", 8, kChartToSourceItems, std::size(kChartToSourceItems)};

constexpr UINT IDS_TYPE_MISMATCH = 4593;

}  // namespace

CMapChartToSrcDlg::CMapChartToSrcDlg(XProject* chart, XProject* source, LONG currentSourceFieldId, LONG chartFieldId, CWnd* parent)
    : CHelpDlg(kChartToSourceTemplate, parent), m_chart(chart), m_source(source), m_sourceFieldId(currentSourceFieldId), m_chartFieldId(chartFieldId) {}

BOOL CMapChartToSrcDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  CComboBox sources(GetDlgItem(IDC_SOURCE_FIELD)->GetSafeHwnd());
  for (const XPtr<XChFieldDef>& field : ProjectFields(m_source)) {
    const int item = sources.AddString(NameOf(field.get()));
    sources.SetItemData(item, DWORD_PTR(field->GetId()));
    if (field->GetId() == m_sourceFieldId) sources.SetCurSel(item);
  }
  if (const XPtr<XChFieldDef> chartField = FieldOf(m_chart, m_chartFieldId)) GetDlgItem(IDC_CHART_FIELD)->SetWindowText(NameOf(chartField.get()));
  return TRUE;
}

void CMapChartToSrcDlg::OnOK() {
  CComboBox sources(GetDlgItem(IDC_SOURCE_FIELD)->GetSafeHwnd());
  const int chosen = sources.GetCurSel();
  if (chosen == CB_ERR) return;
  const LONG sourceId = LONG(sources.GetItemData(chosen));
  const XPtr<XChFieldDef> source = FieldOf(m_source, sourceId), chart = FieldOf(m_chart, m_chartFieldId);
  if (!source || !chart) return;
  if (!IsFieldsMappingAllowed(source->GetType(), chart->GetType())) {
    CString text;
    AfxLoadString(IDS_TYPE_MISMATCH, text);
    AfxMessageBox(text.GetString(), MB_OK | MB_ICONWARNING);
    return;
  }
  m_sourceFieldId = sourceId;
  EndDialog(IDOK);
}
