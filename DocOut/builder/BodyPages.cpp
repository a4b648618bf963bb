// The body of the document in its order: the cover, the contents heading and its table, one page
// per sub-chart (the printed page behind the text, the title, the chart scaled to the body).
#include <cmath>

#include "CDocOut.h"
#include "DocStrings.h"
#include "VLZtxx/records/CTextStyle.h"

namespace {

docx::CBlock HeadingBlock(const CString& text, const docx::CRunFormat& format) {
  docx::CBlock block;
  block.paragraph.heading = 1;
  block.paragraph.alignment = docx::kCentre;
  block.paragraph.runs.push_back(docx::TextRun(text, format));
  return block;
}

}  // namespace

void CDocOut::BuildBody() {
  if (!IsReady()) return;
  if (m_coverWanted) addCover();
  if (m_contentsWanted) addContentsHeading();
  for (SSubchartPage& page : m_pages) {
    if (page.chartFile.IsEmpty()) continue;
    AddSubchartPage(page);
    m_document.body.emplace_back();
  }
  if (m_indexWanted) addIndex();
}

std::vector<docx::CRun> CDocOut::CoverRuns(const CString& text, const docx::CRunFormat& format) {
  CString lines = text;
  lines.Replace(u"\r\n", u"\n");
  std::vector<docx::CRun> runs;
  const std::u16string& all = lines.str();
  size_t start = 0;
  while (start <= all.size()) {
    const size_t end = std::min(all.find(u'\n', start), all.size());
    if (end > start) runs.push_back(docx::TextRun(CString(all.substr(start, end - start)), format));
    // A break only before further text: none after the last line.
    if (end < all.size() && all.find_first_not_of(u'\n', end) != std::u16string::npos) {
      runs.push_back(docx::TextRun(CString(), format));
      runs.back().lineBreak = true;
    }
    start = end + 1;
  }
  return runs;
}

void CDocOut::addCover() {
  CProgressStep step(*this, DocString(IDS_WORD_ADDING_COVER), true);
  CString text;
  m_holder->GetCoverPageText(text);
  CTextStyle font;
  m_holder->GetCoverPageFont(font);
  docx::CCell cell;
  cell.vertical = docx::kMiddle;
  cell.paragraph.heading = 1;
  cell.paragraph.alignment = docx::kCentre;
  cell.paragraph.runs = CoverRuns(text, TextFormat(font));
  docx::CBlock cover;
  cover.table.emplace();
  cover.table->rows.push_back({std::move(cell)});
  cover.table->exactHeight = m_titleHeight + m_bodyHeight;
  m_document.body.push_back(std::move(cover));
  m_document.body.emplace_back();
  // The cover page shows no header or footer.
  m_document.page.differentFirstPage = true;
}

void CDocOut::addContentsHeading() {
  CProgressStep step(*this, DocString(IDS_WORD_ADDING_CONTENTS), true);
  CString title;
  m_holder->GetContentsTitle(title);
  m_document.body.push_back(HeadingBlock(title, {}));
  // The table of contents is filled in at the finish, once every page exists.
  m_contentsTable = int32_t(m_document.body.size());
  m_document.body.emplace_back();
}

CString CDocOut::SubchartTitle(LONGLONG subChart) const {
  CString title;
  std::vector<CHFTag> pieces;
  if (m_holder->GetHeaderFooterTags(subChart, 0, pieces))
    for (const CHFTag& piece : pieces) title += piece.text;
  if (title.IsEmpty()) m_holder->GetSubchartDisplayName(subChart, title);
  return title;
}

bool CDocOut::writeSubchartTitle(const SSubchartPage& page) {
  const CString title = SubchartTitle(page.subChart);
  if (title.IsEmpty()) return false;
  CTextStyle font;
  m_holder->GetTitleFont(font);
  docx::CBlock block = HeadingBlock(CString(), {});
  // The title's lines stay in its one heading, which opens the page.
  CString lines = title;
  lines.Replace(u"\r\n", u"\n");
  lines.Replace(u"\r", u"\n");
  block.paragraph.runs = CoverRuns(lines, {});
  block.paragraph.exactLineSpacing = std::abs(font.font.lfHeight);
  m_subchartHeadings[m_document.body.size()] = page.subChart;
  m_document.body.push_back(std::move(block));
  return true;
}

int CDocOut::addMedia(const CString& path) {
  ooxml::CMedia media;
  if (!ooxml::ReadMediaFile(ToUtf8(path.GetString()), media) || media.bytes.empty()) {
    ReportError(0x80030002, u"The picture could not be read", path);
    return -1;
  }
  m_document.media.push_back(std::move(media));
  return int(m_document.media.size() - 1);
}

void CDocOut::AddSubchartPage(SSubchartPage& page) {
  if (!IsReady()) return;
  CProgressStep step(*this, DocString(IDS_WORD_ADDING_SUBCHART, page.title), true);
  writeSubchartTitle(page);
  docx::CBlock chart;
  chart.paragraph.alignment = docx::kCentre;
  if (!page.backdropFile.IsEmpty()) {
    const int backdrop = addMedia(page.backdropFile);
    if (backdrop >= 0) {
      docx::CRun run;
      run.picture = docx::CPicture{backdrop, m_document.page.pageWidth, m_document.page.pageHeight, true};
      chart.paragraph.runs.push_back(std::move(run));
    }
  }
  const int picture = addMedia(page.chartFile);
  if (picture >= 0) {
    const CDSize size = m_holder->GetSubchartSize(page.subChart);
    const double body[2] = {m_bodyWidth / 72, m_bodyHeight / 72};
    const double zoom = m_holder->GetSubchartScale(page.subChart, body);
    docx::CRun run;
    run.picture = docx::CPicture{picture, size.cx * 72 * zoom, size.cy * 72 * zoom, false};
    if (m_pageMode) {
      page.bookmark = FromUtf8("__" + std::to_string(m_nextBookmark++) + "__");
      run.bookmark = ToUtf8(page.bookmark.GetString());
    }
    chart.paragraph.runs.push_back(std::move(run));
  }
  m_document.body.push_back(std::move(chart));
}
