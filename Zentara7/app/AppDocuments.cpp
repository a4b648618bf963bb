// The documents the application makes: its template, new documents of a kind, a project as a new
// document, and saving an open document by its path.
#include <filesystem>
#include <system_error>

#include "app/ZTDocTemplate.h"
#include "app/ZentaraApp.h"
#include "document/ZentaraDoc.h"
#include "frame/ChildFrame.h"
#include "mainframe/MainFrame.h"
#include "runner/ParamRunner.h"
#include "view/ZentaraView.h"

CFrameWnd* CZentaraApp::CreateMainFrame() { return new CMainFrame; }

int CZentaraApp::OpenWorkspace() {
  auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
  CZTWorkspaceManagerEx* workspace = frame ? frame->GetWorkspaceManager() : nullptr;
  if (!workspace) return 0;
  m_bOpenWorkspace = true;
  const int opened = workspace->OpenWorkspace(CZTWorkspaceManagerEx::WorkspaceName, TRUE);
  m_bOpenWorkspace = false;
  frame->RecalcLayout();
  return opened;
}

CZTDocTemplate* CZentaraApp::CreateDocTemplate() {
  return new CZTDocTemplate(&CChildFrame::Make);
}

void CZentaraApp::NewDocumentOfKind(int kind) {
  if (!m_pDocManager) return;
  if (!m_pCurrentCommandLine && m_nChartPropType == 1) {
    if (CZentaraView* view = GetActiveChartView()) {
      view->SaveCurrentAsTemplate();
    } else {
      std::error_code error;
      std::filesystem::remove(ToUtf8(CZentaraDoc::CurrentChartTemplatePath().str()), error);
    }
  }
  m_nNewDocumentKind = kind;
  m_pDocManager->OnFileNew();
  m_nNewDocumentKind = 0;
}

CDocument* CZentaraApp::NewDocument() {
  if (!m_pDocTemplate) return nullptr;
  auto* document = dynamic_cast<CZentaraDoc*>(m_pDocTemplate->CreateNewDocument());
  if (!document) return nullptr;
  document->SetInternal(true);
  return document;
}

void CZentaraApp::NewDocumentFromProject(XProject* project) {
  if (!m_pDocManager) return;
  m_pendingProject = project;
  m_pDocManager->OnFileNew();
  m_pendingProject.Release();
}

bool CZentaraApp::OpenProjectAsDocument(XProject* project, const CString& path) {
  // The document's open takes the pending project in place of reading the file.
  m_pendingProject = project;
  const CDocument* document = OpenDocumentFile(path.GetString());
  m_pendingProject.Release();
  return document != nullptr;
}

bool CZentaraApp::SaveOpenDocumentAs(const CString& path) {
  if (!m_pDocManager) return false;
  for (const auto& docTemplate : m_pDocManager->GetTemplates())
    for (CDocument* document : docTemplate->GetDocuments())
      if (!document->GetPathName().IsEmpty() && PathsEqual(document->GetPathName(), path))
        return document->DoSave(path.GetString(), TRUE) > 0;
  return false;
}
