#include "ZTViewCtrl/ScaleDialog.h"

#include <iterator>

#include "ZTViewCtrl/CommonFunctions.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using D = CScaleDialog;

// The radios in the order of their scales: the presets, fit to width, fit to window, actual size.
constexpr int kRadioIds[D::kRadioCount] = {12034, 12035, 12036, 12037, 12038, 12039,
                                           12040, 12041, 12042, 12043, 12046};
constexpr int kFitToWidth = 8, kFitToWindow = 9, kActualSize = 10;

constexpr DWORD kRadio = BS_AUTORADIOBUTTON;

constexpr DLGITEMTEMPLATE kScaleDialogItems[] = {
    {EDlgItemKind::Button, -1, u"Zoom to", 7, 7, 120, 98, BS_GROUPBOX},
    {EDlgItemKind::Button, kRadioIds[0], u"400 %", 14, 19, 50, 10, kRadio | WS_GROUP | WS_TABSTOP},
    {EDlgItemKind::Button, kRadioIds[1], u"200 %", 14, 31, 50, 10, kRadio},
    {EDlgItemKind::Button, kRadioIds[2], u"150 %", 14, 43, 50, 10, kRadio},
    {EDlgItemKind::Button, kRadioIds[3], u"100 %", 14, 55, 50, 10, kRadio},
    {EDlgItemKind::Button, kRadioIds[4], u"75 %", 14, 67, 50, 10, kRadio},
    {EDlgItemKind::Button, kRadioIds[5], u"50 %", 68, 19, 50, 10, kRadio},
    {EDlgItemKind::Button, kRadioIds[6], u"25 %", 68, 31, 50, 10, kRadio},
    {EDlgItemKind::Button, kRadioIds[7], u"10 %", 68, 43, 50, 10, kRadio},
    {EDlgItemKind::Button, D::IDC_FIT_TO_WIDTH, u"&Fit to Width", 68, 55, 56, 10, kRadio},
    {EDlgItemKind::Button, D::IDC_FIT_TO_WINDOW, u"Fit to &Window", 68, 67, 56, 10, kRadio},
    {EDlgItemKind::Button, D::IDC_ACTUAL_SIZE, u"&Actual Size", 68, 79, 56, 10, kRadio},
    {EDlgItemKind::Button, D::IDC_CUSTOM, u"&Custom", 14, 91, 40, 10, kRadio},
    {EDlgItemKind::Edit, D::IDC_EDIT, u"", 56, 89, 40, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP},
    {EDlgItemKind::UpDown, D::IDC_SPIN, u"", 96, 89, 10, 12, 0},
    {EDlgItemKind::Button, IDOK, u"OK", 134, 7, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
    {EDlgItemKind::Button, IDCANCEL, u"Cancel", 134, 24, 50, 14, WS_TABSTOP},
};
constexpr DLGTEMPLATE kScaleDialogTemplate{D::IDD, u"Zoom", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 191, 112,
                                u"MS Shell Dlg", 8, kScaleDialogItems, std::size(kScaleDialogItems)};

}  // namespace

BEGIN_MESSAGE_MAP(CScaleDialog, CHelpDlg)
ON_COMMAND_RANGE(CScaleDialog::IDC_SCALE_400, CScaleDialog::IDC_FIT_TO_WINDOW, OnScaleRadio)
ON_COMMAND_RANGE(CScaleDialog::IDC_ACTUAL_SIZE, CScaleDialog::IDC_ACTUAL_SIZE, OnScaleRadio)
ON_BN_CLICKED(CScaleDialog::IDC_CUSTOM, OnCustom)
ON_EN_CHANGE(CScaleDialog::IDC_EDIT, OnEditChange)
ON_NOTIFY(UDN_DELTAPOS, CScaleDialog::IDC_SPIN, OnSpin)
END_MESSAGE_MAP()

CScaleDialog::CScaleDialog(CWnd* parent, IScaleProvider* provider) : CHelpDlg(kScaleDialogTemplate, parent) {
  CScaleHolder& holder = m_edit.GetScaleHolder();
  holder.SetMinScale(float(provider->GetMinScale()));
  holder.SetMaxScale(float(provider->GetMaxScale()));
  holder.SetScale(float(provider->GetCurrentScale()));
  m_iScale = holder.GetScale();
  for (int i = 0; i < CScaleHolder::GetScalesSize(); ++i) m_radios[i].SetScale(CScaleHolder::m_stScalesArray[i]);
  m_radios[kFitToWidth].SetScale(CScaleHolder::ToPercent(provider->GetFitWidthScale()));
  m_radios[kFitToWindow].SetScale(CScaleHolder::ToPercent(provider->GetFitPageScale()));
  m_radios[kActualSize].SetScale(100);
}

BOOL CScaleDialog::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_edit.SubclassDlgItem(IDC_EDIT, this);
  for (int i = 0; i < kRadioCount; ++i) m_radios[i].SubclassDlgItem(kRadioIds[i], this);
  showScale(m_edit.GetScale());
  // "Actual Size" is never checked here: 100 % checks the preset.
  CButton* checked = nullptr;
  for (int i = 0; i < kActualSize && !checked; ++i)
    if (m_radios[i].GetScale() == m_edit.GetScale()) checked = &m_radios[i];
  if (!checked) checked = dynamic_cast<CButton*>(GetDlgItem(IDC_CUSTOM));
  if (checked) checked->SetCheck(BST_CHECKED);
  return TRUE;
}

void CScaleDialog::showScale(int scale) {
  m_bProgrammatic = true;
  m_edit.SetScale(scale);
  m_bProgrammatic = false;
}

void CScaleDialog::OnScaleRadio(UINT id) {
  for (int i = 0; i < kRadioCount; ++i)
    if (kRadioIds[i] == int(id)) showScale(m_radios[i].GetScale());
}

// The radios are one exclusive group: checking "Custom" unchecks the scale radios.
void CScaleDialog::OnEditChange() {
  if (m_bProgrammatic) return;
  if (auto* custom = dynamic_cast<CButton*>(GetDlgItem(IDC_CUSTOM))) custom->SetCheck(BST_CHECKED);
}

void CScaleDialog::OnCustom() {
  m_edit.SetSel(0, -1);
  m_edit.SetFocus();
}

void CScaleDialog::OnSpin(NMHDR* header, LRESULT* result) {
  m_edit.OnDeltaPos(*reinterpret_cast<NMUPDOWN*>(header));
  *result = 0;
}

// Fit to window is tested first, so equal fit percentages give -1.
void CScaleDialog::OnOK() {
  if (!m_edit.Validate()) return;
  const int scale = m_edit.GetScale();
  m_iScale = scale == m_radios[kFitToWindow].GetScale() ? -1 : scale == m_radios[kFitToWidth].GetScale() ? -2 : scale;
  EndDialog(IDOK);
}

bool CommonShowScaleDialog(CWnd* parent, IScaleProvider* provider, int* scale) {
  if (!provider || !scale) return false;
  CScaleDialog dialog(parent, provider);
  if (dialog.DoModal() != IDOK) return false;
  *scale = dialog.GetScale();
  return true;
}
