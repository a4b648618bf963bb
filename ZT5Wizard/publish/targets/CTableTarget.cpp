#include "publish/targets/CTableTarget.h"

#include <algorithm>

#include "ZT5Wizard/CPublishManager.h"
#include "platform/ResModule.h"
#include "publish/output/CPublishOutputWA.h"
#include "publish/settings/CPublishDivideChartWA.h"
#include "publish/settings/CPublishMarginsWA.h"
#include "publish/settings/CPublishSecurityWA.h"

CTableTarget::CTableTarget(const PbTargetTraits& traits, const PublishOption* options)
    : m_options(options),
      m_id(traits.id),
      m_name(traits.name),
      m_extension(traits.extension),
      m_prompt(traits.prompt),
      m_title(traits.title),
      m_switchedOn(traits.switchedOn) {}

// The options step is first; the security step of a viewer file, the divide-chart step, the
// margins step of a PDF and the output step follow it once.
void CTableTarget::AddActions(CWizardManager* manager) {
  CWizardActionList* actions = manager->GetActionList();
  if (actions->GetCount() != 1) return;
  auto* publish = static_cast<CPublishManager*>(manager);
  // A viewer file can be protected.
  if (m_id == kTargetViewer) actions->AddTail(new CPublishSecurityWA(publish));
  actions->AddTail(new CPublishDivideChartWA(publish));
  if (m_id == kTargetPdf) actions->AddTail(new CPublishMarginsWA(publish));
  actions->AddTail(new CPublishOutputWA(publish));
}

LONG CTableTarget::GetOptionDefault(int32_t id) const {
  return std::find(m_switchedOn.begin(), m_switchedOn.end(), id) != m_switchedOn.end() ? 1 : 0;
}

void CTableTarget::GetOptionsPrompt(CString& prompt) const { AfxLoadString(m_prompt, prompt); }

void CTableTarget::GetWizardTitle(CString& title) const { AfxLoadString(m_title, title); }
