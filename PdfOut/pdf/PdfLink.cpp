#include "pdf/PdfLink.h"

#include <cstdio>

#include "VLZtxx/TextHelpers.h"
#include "ZTChart/text/HyperLinks.h"
#include "ZTChart/text/PublishedLinks.h"

namespace {

enum Target { kTitle = 2, kContents = 3, kSubchart = 4, kIndex = 5 };

// Printable ASCII stays; everything else becomes "%" and a byte of its UTF-8 form. Backslashes
// and parentheses are escaped for the string they stand in.
std::string EscapeUri(const std::u16string& text) {
  std::string out;
  char hex[8];
  for (size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    if (c == u'\\' || c == u'(' || c == u')') {
      out += '\\';
      out += char(c);
      ++i;
    } else if (c >= 33 && c <= 126) {
      out += char(c);
      ++i;
    } else {
      // A run at a time, so that a surrogate pair becomes the one character it stands for.
      size_t end = i + 1;
      while (end < text.size() && !(text[end] >= 33 && text[end] <= 126)) ++end;
      for (unsigned char byte : ToUtf8(text.substr(i, end - i))) {
        std::snprintf(hex, sizeof hex, "%%%02X", unsigned(byte));
        out += hex;
      }
      i = end;
    }
  }
  return out;
}

// The path in the ANSI code page, as a PDF string's content.
std::string EscapePath(const std::u16string& path) {
  CStringA narrow;
  WideToCStringA(path.c_str(), narrow, 0);
  std::string out;
  for (char c : std::string(narrow.GetString())) {
    if (c == '\\' || c == '(' || c == ')') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

CPdfHLink::CPdfHLink(CPdfHolder* holder, const ILinkTargets* targets, IXHLink& link)
    : CPdfAnnot(holder), m_targets(targets), m_class(link.GetLinkClass()) {
  CString argument;
  m_kind = link.GetKind(argument);
  m_subchartId = ToUtf8(argument.GetString());
  if (const CDRect* r = link.GetRect()) {
    m_area[0] = r->left, m_area[1] = r->top, m_area[2] = r->right, m_area[3] = r->bottom;
    for (int i = 0; i < 4; ++i) m_rect[i] = m_area[i] * 72;
  }
  if (const WCHAR* target = link.GetTarget()) m_address = target;
}

std::string CPdfHLink::AddressAction(const std::u16string& address) {
  switch (PublishedLinkKind(address)) {
    case EPublishedLink::Address: return "/S /URI /URI (" + EscapeUri(address) + ")";
    case EPublishedLink::File: return "/S /Launch /F (" + EscapePath(address) + ")";
    case EPublishedLink::Mail: return "/S /URI /URI (mailto:" + EscapeUri(address) + ")";
    case EPublishedLink::None: break;
  }
  return {};
}

std::string CPdfHLink::GetAction() const {
  std::string action;
  if (m_kind == kAddress) return AddressAction(m_address);
  if (!m_targets) return action;
  switch (m_kind) {
    case kTitle: m_targets->GetCoverDest(action); break;
    case kContents: m_targets->GetContentsDest(action); break;
    case kSubchart: m_targets->GetSubchartDest(m_subchartId, action); break;
    case kIndex: m_targets->GetIndexDest(action); break;
    default: break;
  }
  return action;
}

void CPdfHLink::Place(const std::function<CPdfPoint(double x, double y, bool fromBottom)>& place) {
  // An area measured from the bottom has its top above its bottom.
  const bool fromBottom = m_area[1] > m_area[3];
  const CPdfPoint a = place(m_area[0], m_area[1], fromBottom), b = place(m_area[2], m_area[3], fromBottom);
  m_rect[0] = a.x, m_rect[1] = a.y, m_rect[2] = b.x, m_rect[3] = b.y;
}

void CPdfHLink::WriteEntries(std::string& out) {
  CPdfAnnot::WriteEntries(out);
  const std::string action = GetAction();
  if (!action.empty()) out += "/A <<" + action + ">>\n";
  out += "/Rect [" + StreamReal(m_rect[0]) + " " + StreamReal(m_rect[1]) + " " + StreamReal(m_rect[2]) + " " +
         StreamReal(m_rect[3]) + "]\n/Border [0 0 0]\n";
}
