#pragma once
// The program's workspace: the main window's layout under "StoredWorkspace", read from the
// current tree version or the one before it. Only the chart window that was active is reopened,
// never when the start carries a command, and saving the layout never saves a document.
#include "platform/ui/WorkspaceManager.h"

class CZTWorkspaceManagerEx : public SECWorkspaceManagerEx {
public:
  using SECWorkspaceManagerEx::SECWorkspaceManagerEx;

  BOOL SaveWorkspace() override;
  int OpenWorkspace(CString name, int silent) override;
  int OpenWorkspaceChildFrames(SECPersistentTreeNode* frameNode, CFrameWnd** active) override;
  BOOL OnSaveDoc(CFrameWnd* frame, CDocument* document) override;
  int Restore() override;

  static const CString WorkspaceName, CurrentRoot, PreviousRoot, ActiveProperty;

private:
  // The stored tree of the workspace in the newest version that reads; null when none does.
  std::unique_ptr<SECPersistentTreeNode> LoadTree(const CString& name) const;
  void ShowMainWindow() const;
  void ActivateRecordedWindow();
};
