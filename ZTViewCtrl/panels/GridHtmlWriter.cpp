#include "panels/GridHtmlWriter.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "VLZtxx/records/CTextStyle.h"
#include "platform/FixedText.h"
#include "platform/ui/grid/GridCore.h"

namespace {

std::string Format(const char* pattern, long value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// RRGGBB of a COLORREF (0x00BBGGRR).
std::string HexColour(COLORREF colour) {
  const unsigned long rgb = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  return Format("%06lX", long(rgb));
}

const char* Horizontal(uint8_t align) {
  switch (align & 0x06) {
    case 0x02: return "right";
    case 0x06: return "center";
    default: return "left";
  }
}

const char* Vertical(uint8_t align) {
  switch (align & 0x18) {
    case 0x08: return "bottom";
    case 0x18: return "middle";
    default: return "top";
  }
}

// Cell texts are escaped, so that "<none>" or "a<b" stay visible where the table is pasted.
std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

const char kHead[] =
    "<HTML>\r\n<HEAD>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><style>\r\n"
    "<!--table\r\ntd\r\n{padding-top:0;\r\n  padding-right:0;\r\n  padding-left:0;\r\n  color:windowtext;\r\n"
    "  font-style:normal;\r\n  text-decoration:none;\r\n  border:none;\r\n  white-space:nowrap;}\r\n";
const char kHeadEnd[] = "-->\r\n</style>\r\n</HEAD>\r\n<BODY>\r\n";
const char kTail[] = "</BODY>\r\n</HTML>";

std::string ClipboardHeader(size_t headerLength, size_t head, size_t table, size_t tail) {
  char text[160];
  std::snprintf(text, sizeof text,
                "Version:0.9\r\nStartHTML:%04zu\r\nEndHTML:%04zu\r\nStartFragment:%04zu\r\nEndFragment:%04zu\r\n\r\n",
                headerLength, headerLength + head + table + tail, headerLength + head, headerLength + head + table);
  return text;
}

ROWCOL Clamped(ROWCOL value, ROWCOL count) { return std::max<ROWCOL>(value, 1) < count ? std::max<ROWCOL>(value, 1) : count; }

}  // namespace

std::string MakeStyleCss(const char* className, const CTextStyle& style) {
  const LONG set = style.members;
  std::string css = std::string(".") + className + "\r\n{\r\n";
  auto line = [&css](const std::string& declaration) { css += " " + declaration + ";\r\n"; };
  if (set & CTextStyle::M_FACE_NAME) line("font-family:" + ToUtf8(std::u16string(FixedTextView(style.font.lfFaceName))));
  if (set & CTextStyle::M_HEIGHT) line(Format("font-size:%ldpt", std::labs(long(style.font.lfHeight))));
  if (set & CTextStyle::M_WEIGHT) line(Format("font-weight:%ld", long(style.font.lfWeight)));
  if (set & CTextStyle::M_ITALIC) line(style.font.lfItalic ? "font-style:italic" : "font-style:normal");
  if (set & CTextStyle::M_UNDERLINE) {
    if (style.font.lfUnderline) {
      line("text-decoration:underline");
      line("text-underline-style:single");
    } else {
      line("text-decoration:none");
    }
  }
  if (set & CTextStyle::M_ALIGN) {
    line(std::string("text-align:") + Horizontal(style.align));
    line(std::string("vertical-align:") + Vertical(style.align));
  }
  if (set & CTextStyle::M_COLOR) line("color:#" + HexColour(style.color));
  if (set & CTextStyle::M_WORD_WRAP) line(style.wordWrap ? "white-space:normal" : "white-space:nowrap");
  return css + "}\r\n";
}

CGridHtmlWriter::CGridHtmlWriter(CGXGridCore* grid, IGridTextStyleHolder* holder) : m_grid(grid), m_holder(holder) {
  if (grid && holder) m_range = CGXRange(1, 1, grid->GetRowCount(), grid->GetColCount());
}

bool CGridHtmlWriter::UseSelection() {
  if (!m_grid || !m_holder) return false;
  const CGXRange selected = m_grid->GetSelection();
  if (!selected.IsValid()) return false;
  CGXRange range(std::min(selected.top, selected.bottom), std::min(selected.left, selected.right),
                 std::max(selected.top, selected.bottom), std::max(selected.left, selected.right));
  if (range.top == 0 || range.bottom == 0) {
    range.top = 1;
    range.bottom = m_grid->GetRowCount();
  }
  if (range.left == 0 || range.right == 0) {
    range.left = 1;
    range.right = m_grid->GetColCount();
  }
  m_range = range;
  return true;
}

void CGridHtmlWriter::WriteTable(bool textFlag, bool collectText) {
  m_css.clear();
  m_text.Empty();
  m_table = "<TABLE border=1 cellpadding=0 cellspacing=0 style='border-collapse:collapse;table-layout:fixed'>\r\n";
  if (!m_grid || !m_holder) {
    m_table += "</TABLE>\r\n";
    return;
  }
  std::unordered_map<const CTextStyle*, std::string> classes;
  for (ROWCOL row = m_range.top; row <= m_range.bottom && row > 0; ++row) {
    m_table += " <TR>\r\n";
    for (ROWCOL col = m_range.left; col <= m_range.right && col > 0; ++col) {
      const CTextStyle* style = m_holder->GetTextStyle(row, col);
      if (style) {
        auto [entry, added] = classes.try_emplace(style, Format("zt%02ld", long(classes.size() + 1)));
        if (added) m_css += MakeStyleCss(entry->second.c_str(), *style);
        m_table += "   <TD class=" + entry->second + " ";
      } else {
        m_table += "   <TD";
      }
      if (m_holder->IsTextCell(row, col, textFlag)) m_table += " style = \" mso-number-format:'\\@';\r\n\"";
      COLORREF background = 0;
      m_table += m_holder->GetCellBackground(row, col, background) ? " BGCOLOR=#" + HexColour(background) + " >" : ">";
      const CString value = m_grid->GetValueRowCol(row, col);
      if (collectText) {
        m_text += value;
        if (col != m_range.right) m_text += u"\t";
      }
      std::string cell = Escaped(ToUtf8(value.str()));
      if (style && (style->members & CTextStyle::M_STRIKE_OUT) && style->font.lfStrikeOut) cell = "<S>" + cell + "</S>";
      m_table += cell + "</TD>\r\n";
    }
    if (collectText && row != m_range.bottom) m_text += u"\r\n";
    m_table += " </TR>\r\n";
    for (const auto& [met, name] : classes) m_holder->ReleaseTextStyle(met);
  }
  m_table += "</TABLE>\r\n";
}

void CGridHtmlWriter::ClampRange() {
  const ROWCOL rows = m_grid ? m_grid->GetRowCount() : 0, cols = m_grid ? m_grid->GetColCount() : 0;
  m_range = CGXRange(Clamped(m_range.top, rows), Clamped(m_range.left, cols), Clamped(m_range.bottom, rows),
                     Clamped(m_range.right, cols));
}

void CGridHtmlWriter::GetClipboardHtml(std::string& html, bool header, bool collectText) {
  ClampRange();
  WriteTable(header, collectText);
  const std::string head = std::string(kHead) + m_css + kHeadEnd;
  html = head + m_table + kTail;
  if (!header) return;
  // The header counts its own bytes: format it until its length is the one its numbers use.
  size_t length = ClipboardHeader(0, 0, 0, 0).size();
  std::string text = ClipboardHeader(length, head.size(), m_table.size(), sizeof kTail - 1);
  while (text.size() != length) {
    length = text.size();
    text = ClipboardHeader(length, head.size(), m_table.size(), sizeof kTail - 1);
  }
  html = text + html;
}
