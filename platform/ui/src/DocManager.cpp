#include "platform/ui/DocManager.h"

CMultiDocTemplate::CMultiDocTemplate(const CString& docStrings) {
  const std::u16string& all = docStrings.str();
  for (size_t start = 0;;) {
    const size_t end = all.find(u'\n', start);
    m_strings.emplace_back(std::u16string_view(all).substr(start, end - start));
    if (end == std::u16string::npos) break;
    start = end + 1;
  }
}

BOOL CMultiDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
  text.Empty();
  if (size_t(index) >= m_strings.size()) return FALSE;
  text = m_strings[size_t(index)];
  return TRUE;
}
