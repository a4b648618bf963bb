#include "platform/ui/Frame.h"

#include <algorithm>

#include "platform/Archive.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"

CDocTemplate::~CDocTemplate() {
  for (CDocument* document : m_documents) document->m_pDocTemplate = nullptr;
}

void CDocTemplate::AddDocument(CDocument* document) {
  if (document && std::find(m_documents.begin(), m_documents.end(), document) == m_documents.end())
    m_documents.push_back(document);
  if (document) document->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* document) {
  std::erase(m_documents, document);
  if (document && document->m_pDocTemplate == this) document->m_pDocTemplate = nullptr;
}

CDocument::~CDocument() {
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::Serialize(CArchive&) {}

CFile* CDocument::GetFile(LPCWSTR path, UINT flags, CFileException* error) {
  auto* file = new CFile;
  if (file->Open(path, flags, error)) return file;
  delete file;
  return nullptr;
}

void CDocument::ReleaseFile(CFile* file, BOOL abort) {
  if (!file) return;
  if (abort) file->Abort();
  else file->Close();
  delete file;
}

BOOL CDocument::OnSaveDocument(LPCWSTR path) {
  CFileException error;
  CFile* file = GetFile(path, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &error);
  bool saved = file != nullptr;
  if (file) {
    try {
      CArchive archive(file, CArchive::store);
      archive.m_pDocument = this;
      Serialize(archive);
      archive.Close();
      ReleaseFile(file, FALSE);
    } catch (const CFileException& failure) {
      error = failure;
      ReleaseFile(file, TRUE);
      saved = false;
    }
  }
  if (!saved) {
    AfxMessageBox(error.m_cause == CFileException::diskFull ? u"Failed to save document: the disk is full."
                                                            : u"Failed to save document.",
                  MB_ICONEXCLAMATION);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  return CCmdTarget::OnCmdMsg(id, code, extra, info) || (m_pDocTemplate && m_pDocTemplate->OnCmdMsg(id, code, extra, info));
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  return CWnd::OnCmdMsg(id, code, extra, info) || (m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, info));
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, extra, info)) return TRUE;
  if (CWnd::OnCmdMsg(id, code, extra, info)) return TRUE;
  CWinApp* app = AfxGetApp();
  return app && app->OnCmdMsg(id, code, extra, info);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Menus and accelerators: a command that nothing enables is not run.
  if (lParam == 0) {
    struct CProbe : CCmdUI {
      BOOL enabled = TRUE;
      void Enable(BOOL on) override {
        m_bEnableChanged = TRUE;
        enabled = on;
      }
      void SetCheck(int) override {}
      void SetText(LPCWSTR) override {}
    } probe;
    probe.m_nID = LOWORD(wParam);
    probe.DoUpdate(this, TRUE);
    if (!probe.enabled) return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}
