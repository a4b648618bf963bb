// The index table, whose entries link to the charts they occur on with their page references,
// and the table of contents over the Heading 1 and Heading 2 paragraphs. Both are filled at the
// finish, from the page on which each heading and bookmark lands: a Heading 1 paragraph starts a
// page, and the contents and the index take as many pages as their lines need.
#include <algorithm>
#include <cmath>
#include <map>

#include "CDocOut.h"
#include "DocStrings.h"
#include "VLZtxx/records/CTextStyle.h"
#include "platform/gdi/GdiTypes.h"

namespace {

constexpr const char* kIndexStyle = "IndexStyle";

CString ParagraphText(const docx::CParagraph& paragraph) {
  CString text;
  for (const auto& run : paragraph.runs) text += run.lineBreak ? CString(u" ") : run.text;
  return text;
}

// The paragraph of a block that a heading can stand in: the block's own or a table's first cell.
const docx::CParagraph* HeadingParagraph(const docx::CBlock& block) {
  if (block.table) return block.table->rows.empty() || block.table->rows[0].empty() ? nullptr : &block.table->rows[0][0].paragraph;
  return block.contents.empty() ? &block.paragraph : nullptr;
}

}  // namespace

void CDocOut::addIndex() {
  CProgressStep step(*this, DocString(IDS_WORD_CREATING_INDEX), true);
  CString title;
  m_holder->GetIndexTitle(title);
  const int count = m_holder->GetIndexRecordsCount();
  // Fewer than one column would divide by nothing: one column then.
  const int columns = std::max(1, m_holder->GetIndexColumnsCount());
  m_indexTable = -1;
  if (count <= 0) return;
  docx::CBlock heading;
  heading.paragraph.heading = 1;
  heading.paragraph.alignment = docx::kCentre;
  heading.paragraph.runs.push_back(docx::TextRun(title, {}));
  m_document.body.push_back(std::move(heading));
  docx::CBlock table;
  table.table.emplace();
  const bool downOver = m_holder->IsOrderDownOver() && columns >= 2;
  const int rows = downOver ? count : (count - 1) / columns + 1;
  const int cells = downOver ? 2 : 2 * columns;
  table.table->rows.assign(size_t(rows), std::vector<docx::CCell>(size_t(cells)));
  if (downOver) table.newspaperColumns = columns;
  m_indexTable = int32_t(m_document.body.size());
  m_document.body.push_back(std::move(table));
}

const SSubchartPage* CDocOut::FindSubchartPage(LONGLONG id) const {
  for (const SSubchartPage& page : m_pages)
    if (page.subChart == id) return &page;
  return nullptr;
}

void CDocOut::LinkIndexEntries() {
  if (m_indexTable < 0 || !IsReady()) return;
  CTextStyle font;
  m_holder->GetIndexFont(font);
  m_document.characterStyles[kIndexStyle] = TextFormat(font);
  docx::CTable& table = *m_document.body[size_t(m_indexTable)].table;
  const size_t pairs = table.rows.front().size() / 2;
  size_t cell = 0;
  for (int entry = 0; entry < m_holder->GetIndexRecordsCount(); ++entry) {
    CString text;
    std::vector<LONGLONG> ids;
    // An entry without text keeps no cell pair: the next entry takes its place.
    if (!m_holder->GetIndexText(entry, text, ids, false)) continue;
    if (cell / pairs >= table.rows.size()) break;
    std::vector<docx::CCell>& row = table.rows[cell / pairs];
    docx::CRun run;
    run.text = text;
    run.format.characterStyle = kIndexStyle;
    // Only a chart that has its bookmark can be linked to; otherwise the entry is plain text.
    const SSubchartPage* first = ids.empty() ? nullptr : FindSubchartPage(ids.front());
    if (first && !first->bookmark.IsEmpty()) run.link = ToUtf8(first->bookmark.GetString());
    row[2 * (cell % pairs)].paragraph.runs.push_back(std::move(run));
    row[2 * (cell % pairs) + 1].paragraph.runs = PageReferences(ids);
    ++cell;
  }
}

std::vector<docx::CRun> CDocOut::PageReferences(const std::vector<LONGLONG>& ids) const {
  std::vector<docx::CRun> runs;
  docx::CRunFormat format;
  format.characterStyle = kIndexStyle;
  for (LONGLONG id : ids) {
    const SSubchartPage* page = FindSubchartPage(id);
    if (!page || page->bookmark.IsEmpty()) continue;
    if (!runs.empty()) runs.push_back(docx::TextRun(u",", format));
    const std::string bookmark = ToUtf8(page->bookmark.GetString());
    const auto found = m_bookmarkPages.find(bookmark);
    docx::CRun reference = docx::TextRun(FromUtf8(std::to_string(found == m_bookmarkPages.end() ? 0 : found->second)), format);
    reference.fieldCode = "PAGEREF " + bookmark + " \\h";
    reference.link = bookmark;
    runs.push_back(std::move(reference));
  }
  return runs;
}

void CDocOut::BuildTableOfContents() {
  if (m_contentsTable < 0 || !IsReady()) return;
  CTextStyle font;
  m_holder->GetContents1Font(font);
  // Pure blue would be shown as the word processor's link colour.
  if ((font.members & CTextStyle::M_COLOR) && (font.color & 0xFFFFFF) == RGB(0, 0, 255)) font.color = RGB(0, 0, 254);
  const docx::CRunFormat format = TextFormat(font);
  std::vector<docx::CParagraph> entries;
  for (size_t i = 0; i < m_document.body.size(); ++i) {
    const docx::CParagraph* heading = HeadingParagraph(m_document.body[i]);
    if (!heading || heading->heading < 1 || heading->heading > 2) continue;
    CString text = ParagraphText(*heading);
    if (const auto subChart = m_subchartHeadings.find(i); subChart != m_subchartHeadings.end()) {
      CString name;
      m_holder->GetSubchartDisplayName(subChart->second, name);
      if (!name.IsEmpty()) text = name;
    }
    docx::CParagraph entry;
    entry.rightTab = m_bodyWidth;
    entry.runs.push_back(docx::TextRun(text + u"\t", format));
    entry.runs.push_back(docx::TextRun(FromUtf8(std::to_string(m_blockPages[i])), format));
    entries.push_back(std::move(entry));
  }
  m_document.body[size_t(m_contentsTable)].contents = std::move(entries);
}

void CDocOut::paginate() {
  const docx::CPageSetup& setup = m_document.page;
  const double usable = std::max(72.0, setup.pageHeight - setup.topMargin - setup.bottomMargin);
  CTextStyle contentsFont, indexFont;
  m_holder->GetContents1Font(contentsFont);
  m_holder->GetIndexFont(indexFont);
  const double contentsLine = MeasureLineHeight(contentsFont), indexLine = MeasureLineHeight(indexFont);
  int headings = 0;
  for (const docx::CBlock& block : m_document.body) {
    const docx::CParagraph* heading = HeadingParagraph(block);
    headings += heading && (heading->heading == 1 || heading->heading == 2);
  }
  int page = 1;
  m_blockPages.assign(m_document.body.size(), 1);
  m_bookmarkPages.clear();
  for (size_t i = 0; i < m_document.body.size(); ++i) {
    const docx::CBlock& block = m_document.body[i];
    const docx::CParagraph* heading = HeadingParagraph(block);
    // A Heading 1 paragraph starts a page, unless it opens the document.
    if (i > 0 && !block.table && heading && heading->heading == 1) ++page;
    m_blockPages[i] = page;
    for (const auto& run : block.paragraph.runs)
      if (!run.bookmark.empty()) m_bookmarkPages[run.bookmark] = page;
    if (int32_t(i) == m_contentsTable) page += int(headings * contentsLine / usable);
    if (int32_t(i) == m_indexTable) {
      const int columns = std::max(1, block.newspaperColumns);
      page += int(double(block.table->rows.size()) / columns * indexLine / usable);
    }
  }
  m_pageCount = page;
  for (docx::CHeaderFooter* part : {&m_document.header, &m_document.footer}) {
    auto fix = [&](docx::CParagraph& paragraph) {
      for (auto& run : paragraph.runs)
        if (run.fieldCode == "NUMPAGES") run.text = FromUtf8(std::to_string(page));
    };
    fix(part->paragraph);
    for (auto& cell : part->cells) fix(cell.paragraph);
  }
}
