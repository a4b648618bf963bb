#pragma once
// Frames, views, documents and templates, as far as commands are routed through them: a frame
// offers a command to its active view, then itself, then the application; a view to itself, then
// its document; a document to itself, then its template. Each step is virtual, so a class can
// route differently.
#include "platform/ui/Wnd.h"

class CDocTemplate : public CCmdTarget {};

class CDocument : public CCmdTarget {
public:
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  CDocTemplate* m_pDocTemplate = nullptr;
};

class CView : public CWnd {
public:
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  CDocument* GetDocument() const { return m_pDocument; }
  CDocument* m_pDocument = nullptr;
};

class CFrameWnd : public CWnd {
public:
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  CView* GetActiveView() const { return m_pViewActive; }
  void SetActiveView(CView* view) { m_pViewActive = view; }

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
  CView* m_pViewActive = nullptr;
};
