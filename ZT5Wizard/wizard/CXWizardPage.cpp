#include "ZT5Wizard/CXWizardPage.h"

#include <QWidget>
#include <vector>

#include "ZT5Wizard/CWizardAction.h"
#include "ZT5Wizard/CWizardManager.h"
#include "wizard/CXWizardPropSheet.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Cursor.h"

namespace {

// The publishing wizard's target kind whose second page only shows with its option 1235.
constexpr int kTargetWithSecurity = 5;
constexpr int kSecurityOption = 1235;
// The default page change is left out: the page moved the sheet itself.
constexpr LRESULT kStay = -1;

CString LoadText(UINT id) {
  CString text;
  if (id) AfxLoadString(id, text);
  return text;
}

}  // namespace

CXWizardPage::CXWizardPage(UINT templateId, UINT captionId) : CPropertyPage(templateId), m_strTitle(LoadText(captionId)) {}

CXWizardPage::CXWizardPage(const DLGTEMPLATE& dialogTemplate, UINT captionId)
    : CPropertyPage(dialogTemplate), m_strTitle(LoadText(captionId)) {}

void CXWizardPage::HideStatistic(bool hide) {
  if (auto* sheet = dynamic_cast<CXWizardPropSheet*>(m_pSheet)) sheet->HideStatistics(hide);
}

BOOL CXWizardPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  ShowToolTips();
  if (m_pSheet) {
    m_pSheet->PreventBtnClick(1, 0);
    m_pSheet->getWizardManager()->SetCurrentAction(m_pAction);
    m_pSheet->PreventBtnClick(0, 0);
  }
  return TRUE;
}

BOOL CXWizardPage::OnSetActive() {
  CWaitCursor wait;
  ReadData();
  if (m_pSheet) {
    m_pSheet->CheckButtons();
    m_pSheet->getWizardManager()->SetCurrentAction(m_pAction);
    if (m_pAction) m_pAction->Load();
  }
  if (!m_strTitle.IsEmpty() && GetSheet()) GetSheet()->SetWindowText(m_strTitle);
  return CPropertyPage::OnSetActive();
}

bool CXWizardPage::IsPublishSkip() const {
  CWizardManager* manager = m_pSheet ? m_pSheet->getWizardManager() : nullptr;
  return manager && int(manager->GetTarget()) == kTargetWithSecurity && !manager->GetParamBool(kSecurityOption, -1);
}

int CXWizardPage::ActivePageFrom(int index, int direction) const {
  CPropertySheet* sheet = GetSheet();
  for (int i = index; i >= 0 && i < sheet->GetPageCount(); i += direction) {
    auto* page = dynamic_cast<CXWizardPage*>(sheet->GetPage(i));
    if (page && page->m_pAction && page->m_pAction->IsActive()) return i;
  }
  return -1;
}

LRESULT CXWizardPage::OnWizardNext() {
  CWaitCursor wait;
  CPropertySheet* sheet = GetSheet();
  if (!m_pSheet || !sheet) return kStay;
  m_pSheet->PreventBtnClick(1, 0);
  const bool saved = SaveData(true) && IsValid();
  const bool ran = saved && m_pAction && m_pAction->OnNext() && m_pAction->Execute();
  if (ran) {
    const int own = sheet->GetPageIndex(this);
    int target = own + 1 < sheet->GetPageCount() ? own + 1 : own;
    if (target == 1 && IsPublishSkip()) target = 2;
    const int shown = ActivePageFrom(target, +1);
    if (shown >= 0 && shown != own) {
      m_pSheet->PreventBtnClick(0, 0);
      sheet->SetActivePage(shown);
      return kStay;
    }
  } else if (saved && m_pAction && m_pAction->IsCanceled()) {
    m_pSheet->EndSheetDialog(IDCANCEL);
    return kStay;
  }
  m_pSheet->PreventBtnClick(0, 0);
  return kStay;
}

LRESULT CXWizardPage::OnWizardBack() {
  CWaitCursor wait;
  CPropertySheet* sheet = GetSheet();
  if (!m_pSheet || !sheet) return kStay;
  m_pSheet->PreventBtnClick(1, 0);
  if (SaveData(false) && m_pAction && m_pAction->Save()) {
    const int own = sheet->GetPageIndex(this);
    int target = own > 0 ? own - 1 : own;
    if (own == 2 && IsPublishSkip()) target = 0;
    const int shown = ActivePageFrom(target, -1);
    if (shown >= 0 && shown != own) sheet->SetActivePage(shown);
  }
  m_pSheet->PreventBtnClick(0, 0);
  return kStay;
}

int CXWizardPage::GetToolTip(CString&, UINT) const { return 0; }

void CXWizardPage::ShowToolTips() {
  QWidget* page = GetSafeHwnd();
  if (!page) return;
  for (QWidget* widget : page->findChildren<QWidget*>()) {
    const CWnd* control = FromHandle(widget);
    CString text;
    if (control && control->GetDlgCtrlID() != 0 && GetToolTip(text, UINT(control->GetDlgCtrlID())))
      widget->setToolTip(QString::fromUtf16(text.GetString(), text.GetLength()));
  }
}

void CXWizardPage::ChangeComboItemName(CComboBox& combo, int index, const CString& name) {
  if (index < 0 || index >= combo.GetCount()) return;
  struct Item {
    CString text;
    DWORD_PTR data;
  };
  std::vector<Item> items;
  for (int i = 0; i < combo.GetCount(); ++i) {
    Item item{CString(), combo.GetItemData(i)};
    combo.GetLBText(i, item.text);
    items.push_back(item);
  }
  items[size_t(index)].text = name;
  const int selected = combo.GetCurSel();
  combo.ResetContent();
  for (const Item& item : items) combo.SetItemData(combo.AddString(item.text), item.data);
  combo.SetCurSel(selected);
}
