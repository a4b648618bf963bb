#include "subcharts/SubchartTreeText.h"

#include <cstdint>
#include <string>

#include "ZTViewCtrl/XCopyHelper.h"
#include "platform/AtomicFile.h"
#include "platform/LogFont.h"
#include "platform/ResModule.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Printer.h"

namespace {

constexpr UINT IDS_FILE_CREATING_ERROR = 12598, IDS_TREE_DOCUMENT = 12818;

}  // namespace

void getTextForClipboard(const CTreeCtrl& tree, CString& out, HTREEITEM item, int depth) {
  if (!item) return;
  const CString text = tree.GetItemText(item);
  if (!text.IsEmpty()) {
    for (int i = 0; i < depth; ++i) out += u"\t";
    out += text;
    out += u"\r\n";
  }
  for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
    getTextForClipboard(tree, out, child, depth + 1);
}

CString GetSubchartTreeText(const CTreeCtrl& tree) {
  CString text;
  if (HTREEITEM root = tree.GetRootItem()) getTextForClipboard(tree, text, root, 0);
  return text;
}

std::vector<CString> SplitTreePrintLines(const CString& text) {
  CString flat = text;
  flat.Replace(u"\r\n", u"\n");
  flat.Replace(u"\t", u"    ");
  std::vector<CString> lines;
  int start = 0;
  while (start <= flat.GetLength()) {
    int end = flat.Find(u'\n', start);
    if (end < 0) end = flat.GetLength();
    if (end > start) lines.push_back(flat.Mid(start, end - start));
    start = end + 1;
  }
  return lines;
}

CTreePrintPage::CTreePrintPage(const std::vector<CString>* lines, int first, int last, int screenResX)
    : m_lines(lines), m_first(first), m_last(last), m_screenResX(screenResX) {}

bool CTreePrintPage::Draw(CDC& dc, int printerResX, int printableWidth) {
  if (!m_lines || m_screenResX <= 0 || printerResX <= 0) return false;
  m_scale = double(printerResX) / double(m_screenResX);
  LOGFONT face{};
  face.lfHeight = -LONG(13.5 * m_scale);
  face.lfWeight = FW_NORMAL;
  face.lfOutPrecision = 7;  // TrueType only
  SetFixedText(face.lfFaceName, u"Arial");
  CFont font;
  if (!font.CreateFontIndirect(&face)) return false;
  const int saved = dc.SaveDC();
  dc.SelectObject(&font);
  dc.SetTextColor(0x000000);
  dc.SetBkMode(TRANSPARENT);
  const int lineHeight = int(kLineHeight * m_scale);
  for (int i = m_first; i <= m_last && i < int(m_lines->size()); ++i) {
    const CString& line = (*m_lines)[size_t(i)];
    const int top = int((i - m_first) * kLineHeight * m_scale);
    const RECT cell{0, top, printableWidth, top + lineHeight};
    const CSize extent = dc.GetTextExtent(line.GetString(), line.GetLength());
    const int y = top + (lineHeight - int(extent.cy)) / 2;
    dc.ExtTextOut(0, y, ETO_CLIPPED, &cell, line.GetString(), UINT(line.GetLength()));
  }
  dc.RestoreDC(saved);
  return true;
}

std::vector<CTreePrintPage> MakeTreePages(const std::vector<CString>* lines, int printableHeight, int screenResX) {
  std::vector<CTreePrintPage> pages;
  const int perPage = printableHeight / CTreePrintPage::kLineHeight;
  if (!lines || perPage < 1) return pages;
  for (int first = 0; first < int(lines->size()); first += perPage)
    pages.emplace_back(lines, first, std::min(int(lines->size()), first + perPage) - 1, screenResX);
  return pages;
}

bool PrintTreePages(CPrinterDC& dc, std::vector<CTreePrintPage>& pages, const WCHAR* documentName) {
  CString name;
  if (documentName && *documentName)
    name = CString(documentName);
  else
    AfxLoadString(IDS_TREE_DOCUMENT, name);
  DOCINFO info;
  info.lpszDocName = name.GetString();
  if (dc.StartDoc(&info) <= 0) return false;
  const int resX = dc.GetDeviceCaps(LOGPIXELSX), width = dc.GetDeviceCaps(HORZRES);
  for (CTreePrintPage& page : pages) {
    if (dc.StartPage() <= 0) {
      dc.AbortDoc();
      return false;
    }
    const bool drawn = page.Draw(dc, resX, width);
    dc.EndPage();
    if (!drawn) break;
  }
  return dc.EndDoc() > 0;
}

bool WriteSubchartTreeFile(const CString& path, const CString& text) {
  const std::string bytes = ToUtf8(std::u16string_view(text.GetString(), size_t(text.GetLength())));
  const std::string target = ToUtf8(std::u16string_view(path.GetString(), size_t(path.GetLength())));
  if (!target.empty() && CAtomicFile::Write(target, std::vector<uint8_t>(bytes.begin(), bytes.end()))) return true;
  CString message;
  AfxLoadString(IDS_FILE_CREATING_ERROR, message);
  message.Replace(u"%s", path.GetString());
  AfxMessageBox(message.GetString(), MB_OK | MB_ICONWARNING);
  return false;
}

void CopySubchartTreeText(const CString& text) {
  if (!text.IsEmpty()) CXCopyHelper(text.GetString(), false);
}
