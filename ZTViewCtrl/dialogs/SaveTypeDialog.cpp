#include "ZTViewCtrl/SaveTypeDialog.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace {

constexpr UINT kStringIds[] = {12233, 12234, 12235, 12236, 12177, 12186};

}  // namespace

CString CFDStrings::GetString(int index) {
  static std::array<CString, 8> texts;
  static std::once_flag loaded;
  std::call_once(loaded, [] {
    for (size_t i = 0; i < std::size(kStringIds); ++i) AfxLoadString(kStringIds[i], texts[i]);
    texts[6] = u"ANSI";
    texts[7] = u"Unicode";
  });
  return index >= 0 && index < int(texts.size()) ? texts[size_t(index)] : CString();
}

CSaveTypeDialog::CSaveTypeDialog(const WCHAR* defExt, const WCHAR* fileName, DWORD flags, const WCHAR* filter,
                                 CWnd* parent, DWORD kindFlags)
    : CZTFileDialog(FALSE, defExt, fileName, flags, filter, parent, kindFlags) {}

void CSaveTypeDialog::OnInitDone() {
  CZTFileDialog::OnInitDone();
  if (!m_manager) return;
  CString caption;
  m_manager->GetCaption(caption);
  GetDlgItem(IDC_SAVE_TYPE_LABEL)->SetWindowText(caption);
  const int type = int(m_ofn.nFilterIndex) - 1;
  m_fileType = type;
  const bool row = m_manager->HasSaveTypes(type);
  if (row) FillSaveTypes(DWORD(-1));
  ShowSaveTypeRow(row);
  PlaceSettings();
}

void CSaveTypeDialog::FillSaveTypes(DWORD mask) {
  CComboBox combo(GetDlgItem(IDC_SAVE_TYPE)->GetSafeHwnd());
  combo.ResetContent();
  if (mask == DWORD(-1)) {
    if (!m_manager->HasSaveTypes(m_fileType)) return;
    mask = m_manager->GetSaveTypes(m_fileType);
  }
  m_shownMask = mask;
  for (int i = 0; i < m_manager->GetCount() && i < 32; ++i) {
    if (!(mask & (1u << i))) continue;
    CString name;
    m_manager->GetName(i, name);
    combo.SetItemData(combo.AddString(name.GetString()), m_manager->GetItemData(i));
  }
  combo.SetCurSel(0);
  if (combo.GetCount() > 0) m_saveType = int(combo.GetItemData(0));
  combo.EnableWindow(combo.GetCount() > 1);
}

DWORD CSaveTypeDialog::GetTemplateFolderMask() {
  std::vector<int> types;
  if (!m_manager || (m_kindFlags & (ZTFD_SAVE_TYPES | ZTFD_CHARTS)) != (ZTFD_SAVE_TYPES | ZTFD_CHARTS) ||
      !m_manager->GetTemplateFileTypes(types) || types.empty() ||
      std::find(types.begin(), types.end(), m_fileType) == types.end())
    return DWORD(-1);
  CString folder = GetFolderPath();
  folder.MakeLower();
  return folder.Find(u"templates/box", 1) >= 1 || folder.Find(u"templates/branch", 1) >= 1 ? 8 : DWORD(-1);
}

void CSaveTypeDialog::OnFileTypeChange(DWORD filterIndex) {
  CZTFileDialog::OnFileTypeChange(filterIndex);
  if (!m_manager) return;
  const int type = m_fileType;
  if (m_manager->HasSaveTypes(type)) {
    const DWORD rule = GetTemplateFolderMask();
    const DWORD mask = rule != DWORD(-1) ? rule : m_manager->GetSaveTypes(type);
    if (mask != m_shownMask) FillSaveTypes(rule);
    if (!IsExtraRowVisible()) ShowSaveTypeRow(true);
    CComboBox combo(GetDlgItem(IDC_SAVE_TYPE)->GetSafeHwnd());
    const int selected = combo.GetCurSel();
    if (selected >= 0) m_saveType = int(combo.GetItemData(selected));
  } else if (IsExtraRowVisible()) {
    ShowSaveTypeRow(false);
  }
  PlaceSettings();
}

void CSaveTypeDialog::OnFolderChange() {
  CZTFileDialog::OnFolderChange();
  if (!m_manager || !IsExtraRowVisible()) return;
  const DWORD rule = GetTemplateFolderMask();
  if (rule != DWORD(-1) || m_manager->GetSaveTypes(m_fileType) != m_shownMask) FillSaveTypes(rule);
}

void CSaveTypeDialog::ShowSaveTypeRow(bool show) { ShowExtraRow(show); }

void CSaveTypeDialog::PlaceSettings() {
  if (!m_manager || !m_manager->HasSettings()) {
    ShowExtraButton(false, false);
    return;
  }
  if (m_manager->IsSettingsEnabled(m_fileType))
    ShowExtraButton(true, true);
  else
    ShowExtraButton(IsExtraRowVisible(), false);
}

BOOL CSaveTypeDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == UINT(IDC_SAVE_TYPE) && code == CBN_SELCHANGE) {
    CComboBox combo(GetDlgItem(IDC_SAVE_TYPE)->GetSafeHwnd());
    const int selected = combo.GetCurSel();
    if (selected >= 0) m_saveType = int(combo.GetItemData(selected));
    return TRUE;
  }
  if (id == UINT(IDC_SETTINGS) && code == BN_CLICKED && m_manager) {
    m_manager->ShowSettings(m_fileType, 0);
    return TRUE;
  }
  return CZTFileDialog::OnCommand(wParam, lParam);
}
