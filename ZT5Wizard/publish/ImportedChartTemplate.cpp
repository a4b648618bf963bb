// The template an import names is applied by the template code, which stands above the import.
#include "ZT5Wizard/CSpecialColumnApplier.h"
#include "publish/ImportChartSteps.h"

void CSpecialColumnApplier::ApplyTemplate(const CString& path) { importsteps::ApplyTemplateToFirstChart(m_project, path.GetString()); }
