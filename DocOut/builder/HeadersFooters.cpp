// The job's headers and footers, written once into the document's primary header and footer: one
// aligned paragraph for one part, a one-row table without borders for two or three.
#include <ctime>
#include <string>

#include "CDocOut.h"

namespace {

// Positions of the text-part lists: 0 page title, 1 to 3 header, 4 to 6 footer.
int PartFlags(const std::array<std::vector<CHFTag>, 7>& parts, bool header) {
  const int first = header ? 1 : 4;
  return (parts[first].empty() ? 0 : 1) | (parts[first + 1].empty() ? 0 : 2) | (parts[first + 2].empty() ? 0 : 4);
}

docx::EAlignment StyleAlignment(const CTextStyle& style) {
  if (style.align & 4) return docx::kCentre;
  return style.align == 2 ? docx::kRight : docx::kLeft;
}

CString DateText(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return FromUtf8(text);
}

// The field the piece's kind becomes, with the result the word processor would show.
bool FieldOf(int kind, docx::CRun& run) {
  switch (kind) {
    case 0: run.fieldCode = "PAGE"; run.text = u"1"; return true;
    case 1: run.fieldCode = "NUMPAGES"; run.text = u"1"; return true;
    case 2: run.fieldCode = "DATE"; run.text = DateText("%-m/%-d/%Y"); return true;
    case 6: run.fieldCode = "TIME"; run.text = DateText("%-I:%M %p"); return true;
    default: return false;
  }
}

}  // namespace

int HeaderFooterPartIndex(int flag, bool header) {
  const int offset = header ? 0 : 3;
  return offset + (flag == 1 ? 1 : flag == 2 ? 2 : 3);
}

bool IsSingleHeaderFooterPart(int flags) { return flags == 1 || flags == 2 || flags == 4; }

std::vector<int> CollectHeaderFooterParts(int flags, bool header) {
  std::vector<int> positions;
  for (int bit : {1, 2, 4})
    if (flags & bit) positions.push_back(HeaderFooterPartIndex(bit, header));
  return positions;
}

void CDocOut::WriteHeadersFooters() {
  if (!IsReady()) return;
  for (int position = 0; position < int(m_textParts.size()); ++position)
    m_holder->GetHeaderFooterTagsFor(-1, position, m_textParts[size_t(position)]);
  writeHeaderFooter(true, m_document.header);
  writeHeaderFooter(false, m_document.footer);
}

void CDocOut::writeHeaderFooter(bool header, docx::CHeaderFooter& target) const {
  const int flags = PartFlags(m_textParts, header);
  if (flags == 0) return;
  target.used = true;
  if (IsSingleHeaderFooterPart(flags)) {
    const int position = HeaderFooterPartIndex(flags, header);
    const auto& parts = m_textParts[size_t(position)];
    target.paragraph.alignment = flags == 1 ? docx::kLeft : flags == 2 ? docx::kCentre : docx::kRight;
    // The first piece's own alignment, where its style sets one, overrides the part's place.
    if (!parts.empty() && (parts.front().style.members & CTextStyle::M_ALIGN))
      target.paragraph.alignment = StyleAlignment(parts.front().style);
    target.paragraph.runs = TextRuns(position);
    return;
  }
  const std::vector<int> positions = CollectHeaderFooterParts(flags, header);
  const size_t count = positions.size();
  // Beside one other part the centre part has the wider cell; otherwise the widths stay Word's.
  const bool widths = count == 2 && (flags & 2);
  for (size_t column = 0; column < count; ++column) {
    const int position = positions[column];
    docx::CCell cell;
    cell.vertical = header ? docx::kTop : docx::kBottom;
    const bool centrePart = position == 2 || position == 5;
    if (position == 1 || position == 4) cell.paragraph.alignment = docx::kLeft;
    else if (!centrePart) cell.paragraph.alignment = docx::kRight;
    // Beside one other part the centre part leans away from it.
    else if (count == 3) cell.paragraph.alignment = docx::kCentre;
    else cell.paragraph.alignment = column == 0 ? docx::kRight : docx::kLeft;
    if (widths) cell.widthPercent = centrePart ? 60 : 40;
    cell.paragraph.runs = TextRuns(position);
    target.cells.push_back(std::move(cell));
  }
}

std::vector<docx::CRun> CDocOut::TextRuns(int position) const {
  std::vector<docx::CRun> runs;
  for (const CHFTag& piece : m_textParts[size_t(position)]) {
    docx::CRun run;
    run.format = TextFormat(piece.style);
    if (piece.tag == 16) continue;  // the sub-chart number has no place in a document
    if (!FieldOf(piece.tag, run)) run.text = piece.text;
    runs.push_back(std::move(run));
  }
  return runs;
}
