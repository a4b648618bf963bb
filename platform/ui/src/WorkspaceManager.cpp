#include "platform/ui/WorkspaceManager.h"

#include <vector>

#include "platform/ui/DocManager.h"
#include "platform/ui/Frame.h"
#include "platform/ui/WinApp.h"

const CString SECWorkspaceManagerEx::FrameNode(u"Frame");
const CString SECWorkspaceManagerEx::ChildFramesNode(u"ChildFrames");
const CString SECWorkspaceManagerEx::DocumentNode(u"Document");
const CString SECWorkspaceManagerEx::WindowNode(u"Window");
const CString SECWorkspaceManagerEx::PathProperty(u"Path");

namespace {

std::vector<CDocument*> OpenDocuments() {
  std::vector<CDocument*> documents;
  CWinApp* app = AfxGetApp();
  if (!app || !app->m_pDocManager) return documents;
  for (const auto& docTemplate : app->m_pDocManager->GetTemplates()) {
    for (CDocument* document : docTemplate->GetDocuments()) documents.push_back(document);
  }
  return documents;
}

}  // namespace

BOOL SECWorkspaceManagerEx::SaveWorkspace(const CString& name, const CString& rootName,
                                          const CString& activeProperty) {
  SECPersistentTreeNode root(rootName);
  SECPersistentTreeNode* frameNode = root.AddChild(FrameNode);
  if (m_pBarLayout) m_pBarLayout->SaveBars(*frameNode);
  SECPersistentTreeNode* childFrames = frameNode->AddChild(ChildFramesNode);
  CFrameWnd* active = m_pFrame ? m_pFrame->MDIGetActive() : nullptr;
  for (CDocument* document : OpenDocuments()) {
    const std::vector<CFrameWnd*> frames = document->GetFrames();
    for (CFrameWnd* frame : frames) {
      if (!OnSaveDoc(frame, document)) return FALSE;
    }
    if (document->GetPathName().IsEmpty() || frames.empty()) continue;
    SECPersistentTreeNode* documentNode = childFrames->AddChild(DocumentNode);
    documentNode->SetProperty(PathProperty, document->GetPathName());
    for (CFrameWnd* frame : frames) documentNode->AddChild(WindowNode)->SetProperty(activeProperty, int(frame == active));
  }
  return SECPersistentTreeStore(m_strSection, name).Save(root);
}

BOOL SECWorkspaceManagerEx::GetWorkspaceName(CString& name) const {
  if (name.IsEmpty()) name = m_strCurrentWorkspace;
  return !name.IsEmpty();
}

void SECWorkspaceManagerEx::CreateDefaultWorkspace(const CString& name) { m_strCurrentWorkspace = name; }

void SECWorkspaceManagerEx::HideControlBars() {
  if (m_pBarLayout) m_pBarLayout->HideBars();
}

void SECWorkspaceManagerEx::RestoreControlBars(const SECPersistentTreeNode& root) {
  const SECPersistentTreeNode* frameNode = root.FindChild(FrameNode);
  if (m_pBarLayout && frameNode) m_pBarLayout->RestoreBars(*frameNode);
}

void SECWorkspaceManagerEx::OpenFrames(SECPersistentTreeNode& root, CFrameWnd** active) {
  *active = nullptr;
  OpenWorkspaceChildFrames(root.FindChild(FrameNode), active);
}

CFrameWnd* SECWorkspaceManagerEx::OpenWorkspaceChildFrame(const SECPersistentTreeNode& documentNode) {
  CString path;
  CWinApp* app = AfxGetApp();
  if (!app || !documentNode.GetProperty(PathProperty, path) || path.IsEmpty()) return nullptr;
  CDocument* document = app->OpenDocumentFile(path.GetString());
  if (!document) return nullptr;
  const std::vector<CFrameWnd*> frames = document->GetFrames();
  return frames.empty() ? nullptr : frames.front();
}

void SECWorkspaceManagerEx::FinishOpen(const CString& name) {
  m_strCurrentWorkspace = name;
  m_bWorkspaceLoaded = TRUE;
}
