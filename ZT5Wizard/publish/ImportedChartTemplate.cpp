// The template an import names is applied by the template code, which stands above the import.
#include "ZT5Wizard/CApplyTemplateFile.h"
#include "ZT5Wizard/CSpecialColumnApplier.h"
#include "vlx/XDataIO.h"

void CSpecialColumnApplier::ApplyTemplate(const CString& path) {
  CApplyTemplateFile look(m_project);
  if (!m_chart || !look.LoadTemplate(path.GetString(), false)) return;
  look.SetFieldsDialogToShow(false);
  look.EnableCopyBoxDesign(true);
  look.EnableCopyBoxLayout(true);
  look.EnableCopyBranchFmt(true);
  look.MatchFields(0, nullptr, m_chart.get(), 0);
  m_project->BeginUpdate(0, 0, true);
  switch (look.GetTemplateType()) {
    case ettBox: look.ApplyBoxStyleToChart(m_chart.get()); break;
    case ettBranch: look.ApplyBranchStyleToChart(m_chart.get()); break;
    default: look.ApplyToChart(m_chart.get()); break;
  }
  m_project->EndUpdate(0, false);
}
