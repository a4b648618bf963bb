#include "platform/ui/DocManager.h"

#include <string>
#include <vector>

#include "platform/ui/Cursor.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"

CMultiDocTemplate::CMultiDocTemplate(const CString& docStrings) { SplitStrings(docStrings); }

CMultiDocTemplate::CMultiDocTemplate(UINT resource, DocumentMaker document, FrameMaker frame, ViewMaker view)
    : m_nIDResource(resource), m_makeDocument(std::move(document)), m_makeFrame(std::move(frame)),
      m_makeView(std::move(view)) {
  CString strings;
  AfxLoadString(resource, strings);
  SplitStrings(strings);
}

void CMultiDocTemplate::SplitStrings(const CString& docStrings) {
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

CDocument* CMultiDocTemplate::CreateNewDocument() {
  if (!m_makeDocument) return nullptr;
  CDocument* document = m_makeDocument();
  if (document) AddDocument(document);
  return document;
}

CFrameWnd* CMultiDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd*) {
  if (!m_makeFrame) return nullptr;
  CCreateContext context{m_makeView, document, this};
  CFrameWnd* frame = m_makeFrame();
  if (!frame) return nullptr;
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
    delete frame;
    return nullptr;
  }
  frame->m_bAutoDelete = TRUE;
  return frame;
}

void CMultiDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible) {
  frame->InitialUpdateFrame(document, makeVisible);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* document) {
  CString title;
  if (!GetDocString(title, docName) || title.IsEmpty()) title = u"Untitled";
  document->SetTitle((title + FromUtf8(std::to_string(m_nUntitledCount + 1))).GetString());
}

void CMultiDocTemplate::Abandon(CFrameWnd* frame, CDocument* document) {
  frame->DestroyWindow();
  if (document->GetViews().empty()) delete document;
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCWSTR path, BOOL makeVisible) {
  constexpr char16_t kNoDocument[] = u"Failed to create empty document.";
  CDocument* document = CreateNewDocument();
  if (!document) {
    AfxMessageBox(kNoDocument, MB_ICONEXCLAMATION);
    return nullptr;
  }
  const BOOL autoDelete = document->m_bAutoDelete;
  document->m_bAutoDelete = FALSE;
  CFrameWnd* frame = CreateNewFrame(document, nullptr);
  document->m_bAutoDelete = autoDelete;
  if (!frame) {
    AfxMessageBox(kNoDocument, MB_ICONEXCLAMATION);
    delete document;
    return nullptr;
  }
  if (!path) {
    SetDefaultTitle(document);
    if (!makeVisible) document->m_bEmbedded = TRUE;
    if (!document->OnNewDocument()) {
      Abandon(frame, document);
      return nullptr;
    }
    ++m_nUntitledCount;
  } else {
    CWaitCursor wait;
    if (!ReadDocumentFile(*document, path)) {
      Abandon(frame, document);
      return nullptr;
    }
  }
  InitialUpdateFrame(frame, document, makeVisible);
  return OnDocumentShown(frame, document);
}

BOOL CMultiDocTemplate::ReadDocumentFile(CDocument& document, LPCWSTR path) {
  if (!document.OnOpenDocument(path)) return FALSE;
  document.SetPathName(path);
  return TRUE;
}

CDocument* CMultiDocTemplate::OnDocumentShown(CFrameWnd*, CDocument* document) { return document; }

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

BOOL CDocManager::SaveAllModified() {
  for (const auto& docTemplate : m_templateList)
    for (CDocument* document : std::vector<CDocument*>(docTemplate->GetDocuments()))
      if (!document->SaveModified()) return FALSE;
  return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL) {
  for (const auto& docTemplate : m_templateList)
    for (CDocument* document : std::vector<CDocument*>(docTemplate->GetDocuments())) document->OnCloseDocument();
}
