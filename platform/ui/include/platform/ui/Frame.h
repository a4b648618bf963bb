#pragma once
// Frames, views, documents and templates, as far as commands are routed through them: a frame
// offers a command to its active view, then itself, then the application; a view to itself, then
// its document; a document to itself, then its template. Each step is virtual, so a class can
// route differently.
//
// A template lists its open documents. A document saves itself by serialising into a file from
// GetFile (a new file replaces the old one only when it is whole, platform/File.h): a failure
// aborts the file, tells the user, and leaves the previous file as it was. It opens by
// serialising from the file; a failure of the file answers FALSE and tells nobody, since the
// document that opens knows what to say.
//
// A document lists the views that show it (a view joins and leaves through its m_pDocument); the
// frame of a view is the nearest frame window among its parents. A document shown in several
// frames numbers them in their titles ("Title:1", "Title:2"); alone it shows its plain title. The
// main frame shows its own title and the active child's document ("Zentara 7 - sample.ztx").
//
// The main window of a program with several documents is a CMDIFrameWnd, a QMainWindow whose
// centre is a QMdiArea: a child frame created in it is a sub-window of that area, and the frame
// knows which of its child frames is active. Bars dock at its sides (Docking.h).
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Clipboard.h"
#include "platform/ui/Wnd.h"

class CArchive;
class CDocument;
class CFile;
class CFileException;

class CDocTemplate : public CCmdTarget {
public:
  // Its documents forget it.
  ~CDocTemplate() override;
  // The template does not own its documents; a document leaves the list when it is destroyed.
  virtual void AddDocument(CDocument* document);
  virtual void RemoveDocument(CDocument* document);
  const std::vector<CDocument*>& GetDocuments() const { return m_documents; }
  // The template's document of the file (a new one for null), or null when it cannot be opened.
  // A plain template makes no documents; the program's templates do.
  virtual CDocument* OpenDocumentFile(LPCWSTR path) {
    (void)path;
    return nullptr;
  }

private:
  std::vector<CDocument*> m_documents;
};

class CView;
class CFrameWnd;

// What a frame made by a template needs for its client: the view to make, the document it shows
// and the template.
struct CCreateContext {
  std::function<CView*()> m_pNewViewClass;
  CDocument* m_pCurrentDoc = nullptr;
  CDocTemplate* m_pNewDocTemplate = nullptr;
};

// The frame's title carries its document's.
constexpr DWORD FWS_ADDTOTITLE = 0x00008000u;
// Status-bar panes of the lock keys: each shows its string while its lock is on.
constexpr UINT ID_INDICATOR_CAPS = 0xE701, ID_INDICATOR_NUM = 0xE702, ID_INDICATOR_SCRL = 0xE703;
// The id of a frame's first view.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;

class CDocument : public CCmdTarget {
public:
  ~CDocument() override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;

  const CString& GetPathName() const { return m_strPathName; }
  // The path's file name becomes the title.
  virtual void SetPathName(LPCWSTR path);
  const CString& GetTitle() const { return m_strTitle; }
  // The frames that show the document take the title.
  virtual void SetTitle(LPCWSTR title);
  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }
  BOOL IsEmbedded() const { return m_bEmbedded; }
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual void Serialize(CArchive& archive);
  // A fresh, untitled and unmodified document.
  virtual BOOL OnNewDocument();
  // Reads the file through Serialize; TRUE, unmodified, when that ran to its end.
  virtual BOOL OnOpenDocument(LPCWSTR path);
  // TRUE when the document was written whole; the modified flag is then cleared.
  virtual BOOL OnSaveDocument(LPCWSTR path);
  // Writes under the path and, with `replace`, takes it as the document's path. There is no file
  // dialog here: a document that offers one overrides this; without a path nothing is written.
  virtual BOOL DoSave(LPCWSTR path, BOOL replace = TRUE);
  // Saves under the document's own path.
  virtual BOOL DoFileSave() { return DoSave(m_strPathName.IsEmpty() ? nullptr : m_strPathName.GetString()); }
  void OnFileSave() { DoFileSave(); }
  // File > Close: the document closes with all its windows once it may (SaveModified).
  void OnFileClose() {
    if (SaveModified()) OnCloseDocument();
  }
  void OnFileSaveAs() { DoSave(nullptr); }
  // Send as E-mail: the document is saved, under its file name (else its title), into a folder
  // of its own inside the private temporary folder, and the desktop's mail program (xdg-email)
  // opens a new mail with it attached. The folders go when the program ends, since the mail
  // program reads the file when the user sends. The user is told when nothing could be sent.
  void OnFileSendMail();
  // Enabled when the desktop has a mail program.
  void OnUpdateFileSendMail(CCmdUI* ui);
  // Asked before a modified document closes: TRUE goes on closing.
  virtual BOOL SaveModified() { return TRUE; }
  // Destroys the frames of its views, then the document unless m_bAutoDelete is off.
  virtual void OnCloseDocument();
  // Numbers the frames that show the document and lets each update its title.
  virtual void UpdateFrameCounts();

  void AddView(CView* view);
  void RemoveView(CView* view);
  const std::vector<CView*>& GetViews() const { return m_viewList; }
  // The frames that show the document, each once, in the order of its views.
  std::vector<CFrameWnd*> GetFrames() const;
  // Every view but the sender hears the hint.
  void UpdateAllViews(CView* sender, LPARAM hint = 0, void* hintObject = nullptr);
  // A new file for writing, or an existing one for reading; null with the cause in error.
  virtual CFile* GetFile(LPCWSTR path, UINT flags, CFileException* error);
  virtual void ReleaseFile(CFile* file, BOOL abort);

  CDocTemplate* m_pDocTemplate = nullptr;
  CString m_strPathName;
  CString m_strTitle;
  BOOL m_bModified = FALSE;
  BOOL m_bEmbedded = FALSE;
  BOOL m_bAutoDelete = TRUE;

private:
  std::vector<CView*> m_viewList;
};

class CView : public CWnd {
public:
  // It leaves its document.
  ~CView() override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  CDocument* GetDocument() const { return m_pDocument; }
  // A change of the document; the view redraws.
  virtual void OnUpdate(CView* sender, LPARAM hint, void* hintObject);
  // The first update, once the frame is made: the view takes in the whole document.
  virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
  // A drag over the view's window, when a COleDropTarget is registered for it (DragDrop.h):
  // enter and over answer the effect a drop would have there, drop whether it was taken.
  virtual DROPEFFECT OnDragEnter(COleDataObject* /*data*/, DWORD /*keyState*/, CPoint /*point*/) { return DROPEFFECT_NONE; }
  virtual DROPEFFECT OnDragOver(COleDataObject* /*data*/, DWORD /*keyState*/, CPoint /*point*/) { return DROPEFFECT_NONE; }
  virtual void OnDragLeave() {}
  virtual BOOL OnDrop(COleDataObject* /*data*/, DROPEFFECT /*effect*/, CPoint /*point*/) { return FALSE; }
  CDocument* m_pDocument = nullptr;
  // A view made for a frame from its create context goes with its window.
  BOOL m_bAutoDelete = FALSE;

protected:
  void PostNcDestroy() override;
};

class CControlBar;
class CDockBar;
class CMiniDockFrameWnd;

class CAcceleratorTable;

class CFrameWnd : public CWnd {
public:
  CFrameWnd();
  // Destroys the frame's accelerator table.
  ~CFrameWnd() override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  // Key messages become the commands of the frame's accelerator table.
  BOOL PreTranslateMessage(MSG* message) override;
  // The frame's table (owned), or null.
  CAcceleratorTable* m_hAccelTable = nullptr;
  CView* GetActiveView() const { return m_pViewActive; }
  // The frame whose view is the active one: the active child of an MDI frame, else this frame.
  virtual CFrameWnd* GetActiveFrame() { return this; }
  void SetActiveView(CView* view) { m_pViewActive = view; }
  // The active view's document, or null.
  CDocument* GetActiveDocument() const { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }
  // The title becomes the active document's, followed by "*" while the document has unsaved
  // changes, numbered when m_nWindow is above 0. The idle step brings it up to date.
  virtual void OnUpdateFrameTitle(BOOL addToTitle);
  // A print preview over the frame starts (TRUE) or ends (FALSE).
  virtual void OnSetPreviewMode(BOOL /*preview*/) {}

  // The frame's number among the frames of its document; 0 or less for none.
  int m_nWindow = -1;
  // The frame's own title: the caption it was made with (LoadFrame: the resource's first line).
  CString m_strTitle;

  // Creates the frame window (a child frame in the main window) with the resource's id and its
  // icon resource of that id, then its client from the context; FALSE, with no window, when
  // either fails.
  virtual BOOL LoadFrame(UINT resource, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                         CCreateContext* context = nullptr);
  // The view of the context (none without one), filling the frame.
  virtual BOOL OnCreateClient(CCreateContext* context);
  CView* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
  // The first view becomes the active one when none is; every view has its first update; the
  // frame shows when asked, and the titles follow the document.
  virtual void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
  virtual void ActivateFrame(int show = -1);
  // The resource the frame was loaded from.
  UINT m_nIDHelp = 0;
  // A frame a template made goes with its window.
  BOOL m_bAutoDelete = FALSE;

  // Docking, on a frame that is a main window (else nothing docks): dock bars for the sides the
  // style names (CBRS_ALIGN_*).
  void EnableDocking(DWORD dockStyle);
  // The bar joins the frame's bars and docks into the dock bar (by id; 0 for the first its dock
  // style allows) at the screen rectangle, leaving a floating frame it was in.
  void DockControlBar(CControlBar* bar, UINT dockBarId = 0, const RECT* rect = nullptr);
  void DockControlBar(CControlBar* bar, CDockBar* dockBar, const RECT* rect = nullptr);
  // The bar floats in a floating frame at the screen point (a new frame unless it floats alone
  // already); the style's CBRS_ALIGN_* orients it.
  void FloatControlBar(CControlBar* bar, CPoint point, DWORD style);
  // Shows or hides the bar (and a floating frame it is alone in); with `delay` the dock bars
  // are laid out later.
  void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
  // Forgets the bar (it stays where it is).
  void RemoveControlBar(CControlBar* bar);
  CControlBar* GetControlBar(UINT id) const;
  CDockBar* GetDockBar(UINT id) const;
  // The dock style of the first dock bar allowed by `dockStyle` whose dock rectangle meets the
  // rectangle (screen), with the dock bar; 0 for none.
  DWORD CanDock(const CRect& rect, DWORD dockStyle, CDockBar** dockBar = nullptr) const;
  // The screen rectangle that the dock bars leave to the views.
  CRect GetViewsRect() const;
  // Lays the dock bars out again.
  virtual void RecalcLayout(BOOL notify = TRUE);
  void DelayRecalcLayout();
  const std::vector<CControlBar*>& GetControlBars() const { return m_listControlBars; }

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;
  // The lock-key panes are enabled while their lock is on.
  void OnUpdateKeyIndicator(CCmdUI* cmdUI);
  DECLARE_MESSAGE_MAP()
  // The classes of the frame's dock bars and floating frames.
  virtual CDockBar* NewDockBar();
  virtual CMiniDockFrameWnd* NewFloatingFrame();
  CMiniDockFrameWnd* CreateFloatingFrame(DWORD style);
  // A floating frame that lost its last bar goes.
  void RemoveFloatingFrameOf(CDockBar* dockBar);

  std::vector<CControlBar*> m_listControlBars;

private:
  CView* m_pViewActive = nullptr;
  std::vector<std::unique_ptr<CDockBar>> m_dockBars;
  bool m_bLayoutPending = false;
};

class CMDIChildWnd;
class CMenu;

// The window commands of an MDI frame, and the items of the Window menu that list its child
// frames ("&1 title" and on, the active one checked).
constexpr UINT ID_WINDOW_CASCADE = 0xE132, ID_WINDOW_TILE_HORZ = 0xE133, AFX_IDM_FIRST_MDICHILD = 0xFF00;
constexpr int kMaxWindowMenuItems = 9;

class CMDIFrameWnd : public CFrameWnd {
public:
  // The active child frame has the first say, then the frame as any frame routes; what nothing
  // else handles of Cascade, Tile and the window list the frame does itself.
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  // Ctrl+F6 and Ctrl+Tab activate the next child frame, with Shift the previous one; then the
  // accelerators.
  BOOL PreTranslateMessage(MSG* message) override;
  // The shown child frames in the order they were made.
  std::vector<CMDIChildWnd*> GetChildFrames() const;
  void MDINext(bool previous = false);
  void MDICascade();
  void MDITile();
  // Replaces the list of child frames at the end of the Window menu (after a separator of its own).
  void UpdateWindowMenu(CMenu* menu) const;
  // A top-level frame is a main window with an MDI area; a child one is a plain window.
  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  // The active child frame, or null.
  CMDIChildWnd* MDIGetActive() const { return m_pActiveChild; }
  CFrameWnd* GetActiveFrame() override;
  void MDIActivate(CMDIChildWnd* child);
  // Its own title, followed by the active child's document title when there is one.
  void OnUpdateFrameTitle(BOOL addToTitle) override;
  // The area the child frames are in; null before Create.
  HWND GetMDIClientWidget() const;

private:
  friend class CMDIChildWnd;
  // Records the child the area activated and sends WM_MDIACTIVATE (wParam the child left, lParam
  // the child activated) to both.
  void ChildActivated(CMDIChildWnd* child);
  CMDIChildWnd* m_pActiveChild = nullptr;
};

// A child frame: a sub-window of its main frame's MDI area, or a child window of a frame without
// one. One made at the area's corner goes below and right of the last one made, as the desktop
// cascades new windows, so that restored windows do not lie on each other.
class CMDIChildWnd : public CFrameWnd {
public:
  // A gone child is no longer the active one.
  ~CMDIChildWnd() override;
  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  BOOL DestroyWindow() override;
  // The main frame among its parents, or null.
  CMDIFrameWnd* GetMDIFrame() const;
  // Without a parent, the child frame goes into the application's main window.
  BOOL LoadFrame(UINT resource, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                 CCreateContext* context = nullptr) override;
  void ActivateFrame(int show = -1) override;
  // The main frame's title follows the child's.
  void OnUpdateFrameTitle(BOOL addToTitle) override;
};
