#pragma once
// The docking kit's workspace manager: it keeps a main frame's layout (its control bars and its
// child frames with their documents) as a persistent tree between runs. The program's manager
// decides which tree versions it accepts and which windows it reopens; the kit gives the steps.
#include "platform/CString.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/PersistentTree.h"

class CDocument;
class CFrameWnd;
class CMDIFrameWnd;

// The frame's control-bar layout, as its docking keeps it, stored in and restored from the
// frame's node of the tree.
class IWorkspaceBarLayout {
public:
  virtual ~IWorkspaceBarLayout() = default;
  // The bars go out of view before a stored layout replaces theirs.
  virtual void HideBars() = 0;
  virtual void SaveBars(SECPersistentTreeNode& frameNode) = 0;
  virtual void RestoreBars(const SECPersistentTreeNode& frameNode) = 0;
};

class SECWorkspaceManagerEx : public CCmdTarget {
public:
  // The layouts are kept in that section of the application's profile.
  SECWorkspaceManagerEx(CMDIFrameWnd* frame, const CString& section) : m_pFrame(frame), m_strSection(section) {}

  virtual BOOL SaveWorkspace() = 0;
  // 1 when a stored layout was opened.
  virtual int OpenWorkspace(CString name, int silent) = 0;
  // Reopens the child frames recorded under the frame's node; 1 when the node was handled.
  virtual int OpenWorkspaceChildFrames(SECPersistentTreeNode* frameNode, CFrameWnd** active) = 0;
  // Asked for each open document while the layout is saved; FALSE stops the save.
  virtual BOOL OnSaveDoc(CFrameWnd* frame, CDocument* document) = 0;
  // Restores only the control bars; nonzero when a stored layout was read.
  virtual int Restore() = 0;

  void SetBarLayout(IWorkspaceBarLayout* layout) { m_pBarLayout = layout; }
  BOOL IsWorkspaceLoaded() const { return m_bWorkspaceLoaded; }
  const CString& GetCurrentWorkspaceName() const { return m_strCurrentWorkspace; }
  const CString& GetSection() const { return m_strSection; }

  // Tree names: the frame's node, the child frames below it, a document and a window.
  static const CString FrameNode, ChildFramesNode, DocumentNode, WindowNode;
  // A document node's property: the path the document reopens from.
  static const CString PathProperty;

protected:
  // Writes the frame's layout as a tree of that root name under the workspace's name. Documents
  // without a path are left out: nothing could reopen them.
  BOOL SaveWorkspace(const CString& name, const CString& rootName, const CString& activeProperty);
  // The name to open: the given one, else the current one; FALSE when there is none.
  BOOL GetWorkspaceName(CString& name) const;
  // Without a stored layout, the frame keeps its own; the name becomes the current one.
  void CreateDefaultWorkspace(const CString& name);
  void HideControlBars();
  void RestoreControlBars(const SECPersistentTreeNode& root);
  // Reopens the child frames of the root's frame node; the active one is learnt.
  void OpenFrames(SECPersistentTreeNode& root, CFrameWnd** active);
  // The frame of the document node's document, opened through the application; null when it
  // cannot be opened.
  CFrameWnd* OpenWorkspaceChildFrame(const SECPersistentTreeNode& documentNode);
  // The layout of that name becomes the current one.
  void FinishOpen(const CString& name);

  CMDIFrameWnd* m_pFrame;
  // The window the last open found active, kept until the frame activates it.
  CFrameWnd* m_pActiveFrame = nullptr;

private:
  CString m_strSection;
  IWorkspaceBarLayout* m_pBarLayout = nullptr;
  CString m_strCurrentWorkspace;
  BOOL m_bWorkspaceLoaded = FALSE;
};
