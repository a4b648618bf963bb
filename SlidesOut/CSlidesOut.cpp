#include "CSlidesOut.h"

#include "SlidesStrings.h"
#include "vlx/IPublishProgress.h"

int GetPowerPointVersion() { return 12; }

CSlidesOut::CSlidesOut(const CDataInterfaceHolder& holder) : m_holder(holder) {
  if (!m_holder) return;
  m_builder = std::make_unique<CSlideBuilder>(m_holder);
  m_builder->SetUp();
}

CSlidesOut::~CSlidesOut() = default;

IGlobalProgress* CSlidesOut::progress() const { return m_holder ? m_holder->GetGlobalProgress() : nullptr; }

void CSlidesOut::Release(bool complete) {
  // The publisher goes however this ends, also when a failure stops the run.
  std::unique_ptr<CSlidesOut> self(this);
  if (m_builder) m_builder->Finish(complete, m_option == 0);
}

void CSlidesOut::AddCoverPage() {
  if (!m_builder) return;
  if (IGlobalProgress* global = progress()) global->SetText(SlidesString(IDS_PPT_ADDING_COVER).GetString());
  m_builder->AddCoverSlide();
  if (IGlobalProgress* global = progress()) global->Step();
}

void CSlidesOut::AddContents() {
  if (!m_builder) return;
  if (IGlobalProgress* global = progress()) global->SetText(SlidesString(IDS_PPT_ADDING_CONTENTS).GetString());
  m_builder->AddContentsSlides(0);
  if (IGlobalProgress* global = progress()) global->Step();
}

void CSlidesOut::AddSubchart(LONGLONG subChartId, const WCHAR* name, LONGLONG chartId) {
  if (!m_builder) return;
  m_builder->QueueSubchart(subChartId, chartId, SlidesString(IDS_PPT_ADDING_SUBCHART, name ? CString(name) : CString()));
}

void CSlidesOut::AddIndex() {
  if (!m_builder) return;
  m_builder->BuildQueuedSubcharts(SlidesString(IDS_PPT_CREATING_INDEX), true);
  if (IGlobalProgress* global = progress()) global->Step();
}
