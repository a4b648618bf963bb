#include "ZTViewCtrl/SaveTypeDialog.h"
#include "platform/ui/Controls.h"

namespace {

constexpr int IDC_EMBED = 13072, IDC_TO_VALUES = 12161, IDC_EXCLUDE = 13073, IDC_REMOVE_SOURCE = 12163;

constexpr DLGITEMTEMPLATE kSaveChartSettingsDlgItems[] = {
    {EDlgItemKind::Button, IDC_EMBED, u"&Embed linked pictures", 7, 7, 150, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, IDC_TO_VALUES, u"&Convert formulas to values", 7, 21, 150, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, IDC_EXCLUDE, u"E&xclude unused fields", 7, 35, 150, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, IDC_REMOVE_SOURCE, u"&Remove reference to data source", 7, 49, 150, 10,
     BS_AUTOCHECKBOX | WS_TABSTOP},
    {EDlgItemKind::Button, IDOK, u"OK", 53, 68, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 107, 68, 50, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kSaveChartSettingsDlgTemplate{CSaveChartSettingsDlg::IDD,
                                u"Save As Settings",
                                DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                164,
                                89,
                                u"MS Shell Dlg",
                                8,
                                kSaveChartSettingsDlgItems,
                                std::size(kSaveChartSettingsDlgItems)};

constexpr std::pair<int, DWORD> kBoxes[] = {{IDC_EMBED, CSaveChartSettingsDlg::kEmbedPictures},
                                            {IDC_TO_VALUES, CSaveChartSettingsDlg::kFormulasToValues},
                                            {IDC_EXCLUDE, CSaveChartSettingsDlg::kExcludeUnusedFields},
                                            {IDC_REMOVE_SOURCE, CSaveChartSettingsDlg::kRemoveDataSource}};

}  // namespace

CSaveChartSettingsDlg::CSaveChartSettingsDlg(int fileType, int flags, CWnd* parent)
    : CHelpDlg(kSaveChartSettingsDlgTemplate, parent), m_fileType(fileType), m_flags(flags) {}

BOOL CSaveChartSettingsDlg::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  for (const auto& [id, bit] : kBoxes)
    CButton(GetDlgItem(id)->GetSafeHwnd()).SetCheck(DWORD(m_flags) & bit ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

void CSaveChartSettingsDlg::OnOK() {
  int flags = 0;
  for (const auto& [id, bit] : kBoxes)
    if (CButton(GetDlgItem(id)->GetSafeHwnd()).GetCheck() == BST_CHECKED) flags |= int(bit);
  m_flags = flags;
  CHelpDlg::OnOK();
}
