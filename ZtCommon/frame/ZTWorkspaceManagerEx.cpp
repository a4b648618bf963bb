#include "ZtCommon/ZTWorkspaceManagerEx.h"

#include <memory>

#include "ZTChart/view/CNotifySelectionProhibitor.h"
#include "ZTChart/view/CZTView.h"
#include "ZtCommon/ZentaraBaseApp.h"
#include "platform/ui/Frame.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowStyles.h"

const CString CZTWorkspaceManagerEx::WorkspaceName(u"StoredWorkspace");
const CString CZTWorkspaceManagerEx::CurrentRoot(u"WorkState_v1_2");
const CString CZTWorkspaceManagerEx::PreviousRoot(u"WorkState_v1_1");
const CString CZTWorkspaceManagerEx::ActiveProperty(u"IsActiveChildFrame");

std::unique_ptr<SECPersistentTreeNode> CZTWorkspaceManagerEx::LoadTree(const CString& name) const {
  for (const CString& rootName : {CurrentRoot, PreviousRoot}) {
    auto root = std::make_unique<SECPersistentTreeNode>(rootName);
    if (SECPersistentTreeStore(GetSection(), name).Load(*root)) return root;
  }
  return nullptr;
}

void CZTWorkspaceManagerEx::ShowMainWindow() const {
  CWinApp* app = AfxGetApp();
  CWnd* main = app ? app->m_pMainWnd : nullptr;
  if (main) main->ShowWindow(app->m_nCmdShow <= 0 ? SW_SHOWNORMAL : app->m_nCmdShow);
}

BOOL CZTWorkspaceManagerEx::SaveWorkspace() {
  return SECWorkspaceManagerEx::SaveWorkspace(WorkspaceName, CurrentRoot, ActiveProperty);
}

int CZTWorkspaceManagerEx::OpenWorkspace(CString name, int silent) {
  if (!GetWorkspaceName(name)) {
    ShowMainWindow();
    return 0;
  }
  std::unique_ptr<SECPersistentTreeNode> root = LoadTree(name);
  if (!root) {
    if (!silent) AfxMessageBox(u"The stored workspace could not be loaded.", MB_OK | MB_ICONEXCLAMATION);
    CreateDefaultWorkspace(name);
    ShowMainWindow();
    return 0;
  }
  HideControlBars();
  CFrameWnd* active = nullptr;
  OpenFrames(*root, &active);
  m_pActiveFrame = active;
  RestoreControlBars(*root);
  ActivateRecordedWindow();
  FinishOpen(name);
  auto* base = dynamic_cast<CZentaraBaseApp*>(AfxGetApp());
  if (!base || !base->IsRunEbedded()) ShowMainWindow();
  return 1;
}

void CZTWorkspaceManagerEx::ActivateRecordedWindow() {
  if (auto* child = dynamic_cast<CMDIChildWnd*>(m_pActiveFrame); child && m_pFrame) m_pFrame->MDIActivate(child);
  m_pActiveFrame = nullptr;
}

int CZTWorkspaceManagerEx::Restore() {
  std::unique_ptr<SECPersistentTreeNode> root = LoadTree(WorkspaceName);
  if (!root) {
    CreateDefaultWorkspace(WorkspaceName);
    return 0;
  }
  HideControlBars();
  RestoreControlBars(*root);
  FinishOpen(WorkspaceName);
  return 1;
}

int CZTWorkspaceManagerEx::OpenWorkspaceChildFrames(SECPersistentTreeNode* frameNode, CFrameWnd** active) {
  auto* base = dynamic_cast<CZentaraBaseApp*>(AfxGetApp());
  if (base && base->IsPreventOpenDocumentOnStart()) return 0;
  const SECPersistentTreeNode* childFrames = frameNode ? frameNode->FindChild(ChildFramesNode) : nullptr;
  if (!childFrames) return 0;
  for (const auto& documentNode : childFrames->GetChildren()) {
    for (const auto& windowNode : documentNode->GetChildren()) {
      int isActive = 0;
      windowNode->GetProperty(ActiveProperty, isActive);
      if (!isActive) continue;
      CFrameWnd* frame = nullptr;
      {
        CNotifySelectionProhibitor quiet;
        frame = OpenWorkspaceChildFrame(*documentNode);
      }
      if (!frame) continue;
      if (active) *active = frame;
      if (auto* view = dynamic_cast<CZTView*>(frame->GetActiveView())) CZTSelChanger batch(view);
    }
  }
  return 1;
}

BOOL CZTWorkspaceManagerEx::OnSaveDoc(CFrameWnd*, CDocument*) { return TRUE; }
