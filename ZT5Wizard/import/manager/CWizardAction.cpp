#include "ZT5Wizard/CWizardAction.h"

#include <algorithm>

#include "ZT5Wizard/CWizardManager.h"

bool CWizardAction::Execute() { return m_pManager->IsLastAction(this) ? m_pManager->OnFinish() : true; }

bool CWizardAction::IsCanceled() { return m_pManager->IsCanceled(); }

void CWizardActionList::AddHead(CWizardAction* action) { m_actions.emplace(m_actions.begin(), action); }

void CWizardActionList::AddTail(CWizardAction* action) { m_actions.emplace_back(action); }

CWizardAction* CWizardActionList::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_actions[index].get() : nullptr;
}

int CWizardActionList::Find(const CWizardAction* action) const {
  const auto found = std::find_if(m_actions.begin(), m_actions.end(), [action](const auto& held) { return held.get() == action; });
  return found == m_actions.end() ? -1 : static_cast<int>(found - m_actions.begin());
}

void CWizardActionList::Remove(const CWizardAction* action) {
  if (const int at = Find(action); at >= 0) m_actions.erase(m_actions.begin() + at);
}
