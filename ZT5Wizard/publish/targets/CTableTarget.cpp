#include "publish/targets/CTableTarget.h"

#include <algorithm>

#include "ZT5Wizard/CPublishManager.h"
#include "platform/ResModule.h"
#include "publish/output/CPublishOutputWA.h"

CTableTarget::CTableTarget(const PbTargetTraits& traits, const PublishOption* options)
    : m_options(options),
      m_id(traits.id),
      m_name(traits.name),
      m_extension(traits.extension),
      m_prompt(traits.prompt),
      m_title(traits.title),
      m_switchedOn(traits.switchedOn) {}

// The divide-chart step does not exist yet: the output step follows the options step directly.
void CTableTarget::AddActions(CWizardManager* manager) {
  CWizardActionList* actions = manager->GetActionList();
  if (actions->GetCount() != 1) return;
  actions->AddTail(new CPublishOutputWA(static_cast<CPublishManager*>(manager)));
}

LONG CTableTarget::GetOptionDefault(int32_t id) const {
  return std::find(m_switchedOn.begin(), m_switchedOn.end(), id) != m_switchedOn.end() ? 1 : 0;
}

void CTableTarget::GetOptionsPrompt(CString& prompt) const { AfxLoadString(m_prompt, prompt); }

void CTableTarget::GetWizardTitle(CString& title) const { AfxLoadString(m_title, title); }
