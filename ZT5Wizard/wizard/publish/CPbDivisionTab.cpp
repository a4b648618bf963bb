#include "wizard/publish/CPbDivisionTab.h"

#include "ZT5Wizard/CPublishManager.h"
#include "ZTChart/elements/chart/CDataInterfaceHolder.h"
#include "platform/ResModule.h"
#include "platform/ui/Controls.h"
#include "wizard/publish/CPbDivChartPg.h"

BEGIN_MESSAGE_MAP(CPbDivisionTab, CPropertyPage)
ON_BN_CLICKED(CPbDivisionTab::IDC_INCLUDE, OnInclude)
END_MESSAGE_MAP()

CPbDivisionTab::CPbDivisionTab(const DLGTEMPLATE& dialog, CPublishManager* manager, CPbDivChartPg* division,
                               EItemType item, UINT instruction)
    : CPropertyPage(dialog), m_publish(manager), m_division(division), m_pids(manager), m_job(manager->GetXProject()),
      m_item(item), m_instruction(instruction) {
  m_job.SetPidManager(&m_pids);
}

BOOL CPbDivisionTab::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_job.Load();
  return TRUE;
}

BOOL CPbDivisionTab::OnSetActive() {
  if (!CPropertyPage::OnSetActive()) return FALSE;
  m_job.Load();
  CString instruction;
  AfxLoadString(m_instruction, instruction);
  if (m_division) m_division->SetInstruction(instruction);
  const bool included = !m_job.IsItemExcluded(m_item);
  CButton(GetDlgItem(IDC_INCLUDE)->GetSafeHwnd()).SetCheck(included ? BST_CHECKED : BST_UNCHECKED);
  EnableControls(included);
  Recompute();
  return TRUE;
}

bool CPbDivisionTab::IsIncluded() const {
  return CButton(GetDlgItem(IDC_INCLUDE)->GetSafeHwnd()).GetCheck() == BST_CHECKED;
}

void CPbDivisionTab::OnInclude() {
  const bool included = IsIncluded();
  m_job.ExcludeItem(m_item, !included);
  m_job.Save();
  EnableControls(included);
  Recompute();
}

void CPbDivisionTab::Recompute() { m_publish->GetDataInterface().UpdateInterface(); }
