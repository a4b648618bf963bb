#include "VLZtxx/CAutoProjectDate.h"

#include "charts/copies/CopyHelpers.h"
#include "vlx/XChart.h"
#include "vlx/XDataFactory.h"
#include "vlx/XProject.h"

namespace {

// The project's stored value ids of the three dates.
constexpr LONG kDateValues[] = {0x48, 0x38, 0x58};

}  // namespace

CAutoProjectDate::CAutoProjectDate(XChSubChart* subChart, long selector, double value) {
  XProject* const project = subChart ? vlx::ProjectOf(subChart) : nullptr;
  if (!project || selector < 0 || selector > 2) return;
  m_project = project;
  m_selector = static_cast<LONG>(selector);
  project->GetProjectDate(m_selector, &m_saved);
  write(value);
}

CAutoProjectDate::~CAutoProjectDate() {
  if (m_project) write(m_saved);
}

void CAutoProjectDate::write(double value) const {
  if (auto* factory = dynamic_cast<XDataFactory*>(m_project))
    factory->SetValueSilently(vlx::DataObject(m_project), kDateValues[m_selector], &value, 0);
}
