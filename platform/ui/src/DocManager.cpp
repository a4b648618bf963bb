#include "platform/ui/DocManager.h"

#include "platform/ui/Frame.h"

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

bool CMultiDocTemplate::MatchesExtension(const CString& path) const {
  CString filters;
  GetDocString(filters, filterExt);
  const int slash = path.ReverseFind(u'/'), dot = path.ReverseFind(u'.');
  if (dot <= slash) return false;
  const CString extension = path.Mid(dot);
  for (int start = 0; start < filters.GetLength();) {
    int end = filters.Find(u';', start);
    if (end < 0) end = filters.GetLength();
    CString filter = filters.Mid(start, end - start);
    filter.Trim();
    if (filter.Left(1) == u"*") filter = filter.Mid(1);
    if (!filter.IsEmpty() && extension.CompareNoCase(filter) == 0) return true;
    start = end + 1;
  }
  return false;
}

CDocument* CDocManager::OpenDocumentFile(LPCWSTR path) {
  if (!path || !*path || m_templateList.empty()) return nullptr;
  for (const auto& docTemplate : m_templateList)
    for (CDocument* document : docTemplate->GetDocuments())
      if (document->GetPathName() == CString(path)) return document;
  CMultiDocTemplate* chosen = m_templateList.front().get();
  for (const auto& docTemplate : m_templateList)
    if (docTemplate->MatchesExtension(path)) {
      chosen = docTemplate.get();
      break;
    }
  return chosen->OpenDocumentFile(path);
}

void CDocManager::OnFileNew() {
  if (!m_templateList.empty()) m_templateList.front()->OpenDocumentFile(nullptr);
}
