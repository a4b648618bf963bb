// The end of a run: the queued sub-chart slides, the slide numbers of the contents, the links
// that could only be completed once every slide exists, and the saved package.
#include <algorithm>

#include "VLZtxx/records/CBackground.h"
#include "builder/CSlideBuilder.h"
#include "SlidesStrings.h"
#include "model/PresentationWriter.h"
#include "platform/ui/DesktopOpener.h"
#include "vlx/IPublishProgress.h"

using namespace slides;

void CSlideBuilder::BuildQueuedSubcharts(const CString& text, bool index) {
  m_bQueueBuilt = true;
  IGlobalProgress* progress = global();
  for (const auto& queued : m_queue) {
    if (progress) progress->SetText(queued.text.GetString());
    AddSubchartSlide(queued.subChart, queued.chart);
    if (progress) progress->Step();
  }
  if (index) {
    if (progress) progress->SetText(text.GetString());
    AddIndexSlides();
  }
  for (auto& [link, subChart] : m_pendingLinks) {
    const auto found = m_subchartSlides.find(subChart);
    link->slideIndex = found == m_subchartSlides.end() ? 0 : found->second;
  }
}

void CSlideBuilder::addContentsNumbers(int run, int entryNumber, CSlide*& current, int& backLinkSlide,
                                       const CTextStyle& style) {
  const SContentsEntry& entry = (*m_contentsRuns[size_t(run)])[size_t(entryNumber)];
  if (!entry.label || (entry.kind != 1 && entry.kind != 4 && entry.kind != 5 && entry.kind != 6)) return;
  std::vector<LONGLONG> ids = entry.subCharts;
  if (entry.kind != 1) ids.assign(1, -1);
  double x = m_nSlideWidth - m_margins.right - std::abs(style.font.lfHeight);
  const double y = entry.label->top;
  for (size_t k = 0; k < ids.size(); ++k) {
    int number = entry.kind == 4 ? m_nCoverSlide : entry.kind == 5 ? m_nFirstContentsSlide : m_nFirstIndexSlide;
    if (entry.kind == 1) {
      const auto found = m_subchartSlides.find(ids[k]);
      // A sub-chart that got no slide shows no number.
      number = found == m_subchartSlides.end() ? -1 : found->second;
    }
    if (number <= 0) continue;
    if (!current || current->id != entry.slideId) {
      if (current) {
        m_nBatchLast = current->ShapeCount();
        FormatShapeBatch(current, &style);
      }
      current = m_pres->FindBySlideID(entry.slideId);
      if (!current) return;
      m_nBatchFirst = current->ShapeCount();
    }
    const CString text = FromUtf8(std::to_string(number)) + (k + 1 == ids.size() ? u"" : u", ");
    const CExtent size = MeasureLines(style.font, text);
    if (entry.groupStart) backLinkSlide = m_pres->SlideIndex(current);
    if (m_data->GetLinkToContents())
      for (auto& link : m_navLinks)
        if (link.slideIndex == number && link.contents && backLinkSlide > 0) link.contents->slideIndex = backLinkSlide;
    CShape* box = current->Add(CShape::kText, x, y, size.cx, size.cy);
    if (x >= m_nSlideWidth) {
      box->text.SetText(u"...");
      break;
    }
    box->text.SetText(text);
    box->click.slideIndex = number;
    x += box->width + 5;
  }
}

bool CSlideBuilder::UpdateContentsNumbers() {
  CBackground background;
  CString picture;
  const bool read = m_data->GetTemplateBackground(background, picture);
  int total = 0;
  for (const auto& table : m_contentsRuns)
    if (table) total += m_data->GetContentsCount();
  localRange(total);
  localText(SlidesString(IDS_PPT_UPDATING_CONTENTS));
  CTextStyle style = contentsStyle(false);
  style.font.lfUnderline = 0;
  if (!(read && background.color == 0xFF0000)) {
    style.color = 0xFF0000;
    style.members |= CTextStyle::M_COLOR;
  }
  for (size_t run = 0; run < m_contentsRuns.size(); ++run) {
    if (!m_contentsRuns[run]) continue;
    CSlide* current = nullptr;
    int backLinkSlide = -1;
    const int count = std::min(m_data->GetContentsCount(), int(m_contentsRuns[run]->size()));
    for (int j = 0; j < count; ++j) {
      localStep();
      addContentsNumbers(int(run), j, current, backLinkSlide, style);
      if (current) {
        m_nBatchLast = current->ShapeCount();
        FormatShapeBatch(current, &style);
        m_nBatchFirst = current->ShapeCount();
      }
    }
  }
  return true;
}

bool CSlideBuilder::save() {
  CString title;
  m_data->GetCoverPageText(title);
  const CWriteResult result = WritePresentation(*m_pres, m_bTemplate ? m_design.get() : nullptr, title,
                                                ToUtf8(m_outputPath.GetString()));
  int unresolved = result.droppedLinks;
  for (const auto& pending : m_pendingLinks) unresolved += pending.first->slideIndex == 0;
  if (unresolved > 0) message(SlidesString(IDS_PPT_LINKS_DROPPED, FromUtf8(std::to_string(unresolved))));
  if (!result.written)
    ReportComError(0x80030003, u"The presentation could not be saved", m_outputPath + u": " + FromUtf8(result.error));
  return result.written;
}

void CSlideBuilder::Finish(bool success, bool silent) {
  bool saved = true;
  if (success) {
    if (!m_bQueueBuilt) BuildQueuedSubcharts(CString(), false);
    if (!m_contentsRuns.empty() && m_contentsRuns.front()) UpdateContentsNumbers();
    FillPageCountFields();
    // A "Contents" link that no entry claimed goes to the first contents slide.
    for (auto& link : m_navLinks)
      if (link.contents && link.contents->slideIndex <= 0) link.contents->slideIndex = std::max(0, m_nFirstContentsSlide);
    m_navLinks.clear();
    // A run cancelled while the last slides were made saves nothing: an older presentation stays.
    IGlobalProgress* progress = m_data->GetGlobalProgress();
    if (!(progress && progress->IsCancelled())) {
      saved = save();
      if (saved && m_data->GetLaunchAfterPublish() && !silent) AfxOpenWithDesktop(m_outputPath);
    }
  }
  m_contentsRuns.clear();
  // A presentation that was not written fails the run; the message above says why.
  if (!saved)
    if (IGlobalProgress* progress = global()) progress->Fail();
}
