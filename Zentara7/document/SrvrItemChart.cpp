#include "document/SrvrItemChart.h"

#include "VLZtxx/records/CProjectStyle.h"
#include "ZTChart/elements/chart/CZTChartAttr.h"
#include "document/DocumentHost.h"
#include "document/ZTEditChart.h"
#include "document/ZentaraDoc.h"
#include "vlx/XProject.h"

CSrvrItemChart::CSrvrItemChart(CZentaraDoc* document, bool drawing, bool dragging) {
  XProject* project = document ? document->GetXProject() : nullptr;
  XPtr<XChSubChart> shown;
  if (!project || !project->GetFirstSubChart(&shown) || !shown) return;
  CZTModel& model = document->GetModel();
  m_chart = model.FindEditChart(shown.get());
  if (!m_chart) {
    // A document without a window still has its picture.
    m_temporary = std::make_unique<CZTEditChart>(&model, shown.get());
    m_temporary->Init(nullptr);
    m_chart = m_temporary.get();
  }
  const bool fixed = drawing && FixedWidths(document);
  if ((m_chart->IsRemoveSpaces() || dragging) && !fixed) return;
  CZTChartAttr output = m_chart->GetAttributes();
  output.removeSpaces = true;
  output.fixedLineWidths = fixed;
  // Writes the output chart needs are refused while the project is in mode 2.
  const LONG mode = project->GetMode();
  if (mode == 2) project->SetMode(0);
  m_output = std::make_unique<CZTEditChart>(&model, shown.get(), &output);
  m_output->Init(nullptr);
  if (mode == 2) project->SetMode(mode);
  m_chart = m_output.get();
}

CSrvrItemChart::~CSrvrItemChart() = default;

CSize CSrvrItemChart::GetItemSize() const { return m_chart ? CapExtent(m_chart->GetHiMetricSize()) : CSize(); }

CSize CSrvrItemChart::CapExtent(CSize size) {
  if (size.cx <= kMaxExtent) return size;
  return CSize(kMaxExtent, LONG(int64_t(size.cy) * kMaxExtent / size.cx));
}

bool CSrvrItemChart::FixedWidths(CZentaraDoc* document) {
  CProjectStyle style(CProjectStyle::M_PROJECT_CODE);
  LONG value = -1;
  if (document->GetXProject()->GetProjectStyle(style)) value = style.projectCode;
  if (value < 0) {
    IZentaraDocHost* host = GetZentaraDocHost();
    value = host && host->GetOptions().fixedWidths ? 1 : 0;
  }
  return value == 1;
}
