#include "platform/ui/Frame.h"

#include <algorithm>
#include <string>

#include <QContextMenuEvent>
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QPointer>
#include <QStyle>

#include "EventTranslation.h"
#include "WndWidget.h"
#include "platform/Archive.h"
#include "platform/ResModule.h"
#include "platform/gdi/ResourceImages.h"
#include "platform/ui/Accelerators.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Menu.h"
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
  for (CView* view : m_viewList) view->m_pDocument = nullptr;
  if (m_pDocTemplate) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::Serialize(CArchive&) {}

BOOL CDocument::OnNewDocument() {
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCWSTR path) {
  CFileException error;
  CFile* file = path && *path ? GetFile(path, CFile::modeRead | CFile::shareDenyWrite, &error) : nullptr;
  if (!file) return FALSE;
  // The file goes whatever leaves Serialize, an exception of the document's own as well.
  struct CRelease {
    CDocument* document;
    CFile* file;
    BOOL abort = TRUE;
    ~CRelease() { document->ReleaseFile(file, abort); }
  } release{this, file};
  try {
    CArchive archive(file, CArchive::load);
    archive.m_pDocument = this;
    Serialize(archive);
    archive.Close();
  } catch (const CFileException&) {
    return FALSE;
  }
  release.abort = FALSE;
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::DoSave(LPCWSTR path, BOOL replace) {
  if (!path || !*path || !OnSaveDocument(path)) return FALSE;
  if (replace) SetPathName(path);
  return TRUE;
}

void CDocument::SetPathName(LPCWSTR path) {
  m_strPathName = path;
  const int slash = m_strPathName.ReverseFind(u'/');
  SetTitle(m_strPathName.Mid(slash + 1).GetString());
}

void CDocument::SetTitle(LPCWSTR title) {
  m_strTitle = title;
  UpdateFrameCounts();
}

std::vector<CFrameWnd*> CDocument::GetFrames() const {
  std::vector<CFrameWnd*> frames;
  for (CView* view : m_viewList)
    if (CFrameWnd* frame = view->GetParentFrame(); frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
      frames.push_back(frame);
  return frames;
}

void CDocument::OnCloseDocument() {
  const std::vector<CFrameWnd*> frames = GetFrames();
  const BOOL autoDelete = m_bAutoDelete;
  // Destroying the last frame must not delete the document before it is done.
  m_bAutoDelete = FALSE;
  for (CFrameWnd* frame : frames) frame->DestroyWindow();
  m_bAutoDelete = autoDelete;
  if (m_bAutoDelete) delete this;
}

void CDocument::UpdateFrameCounts() {
  const std::vector<CFrameWnd*> frames = GetFrames();
  int number = frames.size() > 1 ? 1 : 0;
  for (CFrameWnd* frame : frames) {
    frame->m_nWindow = number ? number++ : 0;
    frame->OnUpdateFrameTitle(TRUE);
  }
}

void CDocument::AddView(CView* view) {
  if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end()) return;
  if (view->m_pDocument && view->m_pDocument != this) view->m_pDocument->RemoveView(view);
  m_viewList.push_back(view);
  view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
  std::erase(m_viewList, view);
  if (view && view->m_pDocument == this) view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, void* hintObject) {
  // A copy: a view may leave while it is told.
  const std::vector<CView*> views = m_viewList;
  for (CView* view : views)
    if (view != sender) view->OnUpdate(sender, hint, hintObject);
}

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

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

CFrameWnd* CWnd::GetParentFrame() const {
  for (CWnd* parent = GetParent(); parent; parent = parent->GetParent())
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) return frame;
  return nullptr;
}

void CView::OnUpdate(CView*, LPARAM, void*) { Invalidate(TRUE); }

void CView::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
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

BOOL CFrameWnd::PreTranslateMessage(MSG* message) {
  if (message->message < WM_KEYFIRST || message->message > WM_KEYLAST || !m_hAccelTable) return FALSE;
  return TranslateAccelerator(GetSafeHwnd(), m_hAccelTable, message) != 0;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) {
  if (m_pActiveChild && m_pActiveChild->OnCmdMsg(id, code, extra, info)) return TRUE;
  if (CFrameWnd::OnCmdMsg(id, code, extra, info)) return TRUE;
  const bool listed = id >= AFX_IDM_FIRST_MDICHILD && id < AFX_IDM_FIRST_MDICHILD + kMaxWindowMenuItems;
  if (!listed && id != ID_WINDOW_CASCADE && id != ID_WINDOW_TILE_HORZ) return FALSE;
  const std::vector<CMDIChildWnd*> children = GetChildFrames();
  CMDIChildWnd* child = listed && id - AFX_IDM_FIRST_MDICHILD < children.size() ? children[id - AFX_IDM_FIRST_MDICHILD]
                                                                                 : nullptr;
  if (code == int(CN_UPDATE_COMMAND_UI)) {
    auto* ui = static_cast<CCmdUI*>(extra);
    ui->Enable(listed ? child != nullptr : !children.empty());
    if (listed) ui->SetCheck(child && child == m_pActiveChild);
    return TRUE;
  }
  if (code != int(CN_COMMAND) || (listed && !child)) return FALSE;
  if (info) return TRUE;
  if (id == ID_WINDOW_CASCADE) MDICascade();
  else if (id == ID_WINDOW_TILE_HORZ) MDITile();
  else MDIActivate(child);
  return TRUE;
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* message) {
  const bool control = GetKeyState(VK_CONTROL) & 0x8000;
  if (message->message == WM_KEYDOWN && control && (message->wParam == VK_F6 || message->wParam == VK_TAB)) {
    MDINext((GetKeyState(VK_SHIFT) & 0x8000) != 0);
    return TRUE;
  }
  return CFrameWnd::PreTranslateMessage(message);
}

void CFrameWnd::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}

BOOL CFrameWnd::LoadFrame(UINT resource, DWORD style, CWnd* parent, CCreateContext* context) {
  m_nIDHelp = resource;
  CString strings;
  AfxLoadString(resource, strings);
  const int end = strings.Find(u'\n');
  const CString title = end < 0 ? strings : strings.Left(end);
  m_strTitle = title;
  if (!Create(nullptr, title.GetString(), style & ~WS_VISIBLE, CRect(0, 0, 640, 480), parent, resource)) return FALSE;
  if (QImage icon; LoadResourceImage(nullptr, MAKEINTRESOURCE(resource), RT_ICON, icon))
    GetSafeHwnd()->setWindowIcon(QIcon(QPixmap::fromImage(icon)));
  if (!OnCreateClient(context)) {
    DestroyWindow();
    return FALSE;
  }
  if (style & WS_VISIBLE) ShowWindow(SW_SHOW);
  return TRUE;
}

BOOL CFrameWnd::OnCreateClient(CCreateContext* context) {
  return !context || !context->m_pNewViewClass || CreateView(context) != nullptr;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id) {
  CView* view = context && context->m_pNewViewClass ? context->m_pNewViewClass() : nullptr;
  if (!view) return nullptr;
  if (context->m_pCurrentDoc) context->m_pCurrentDoc->AddView(view);
  CRect client;
  GetClientRect(&client);
  if (!view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, client, this, id)) {
    delete view;
    return nullptr;
  }
  view->m_bAutoDelete = TRUE;
  return view;
}

void CFrameWnd::InitialUpdateFrame(CDocument* document, BOOL makeVisible) {
  std::vector<CView*> views;
  if (document) {
    for (CView* view : document->GetViews())
      if (view->GetParentFrame() == this) views.push_back(view);
  }
  if (!GetActiveView() && !views.empty()) SetActiveView(views.front());
  if (makeVisible) {
    for (CView* view : views) view->OnInitialUpdate();
    ActivateFrame();
  }
  if (document) document->UpdateFrameCounts();
  OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int show) { ShowWindow(show == -1 ? SW_SHOW : show); }

namespace {

// A document's title as captions show it: marked while it has unsaved changes.
CString CaptionTitle(CDocument& document) {
  return document.IsModified() ? document.GetTitle() + u"*" : document.GetTitle();
}

void SetCaption(CWnd& wnd, const CString& title) {
  CString shown;
  wnd.GetWindowText(shown);
  if (shown != title) wnd.SetWindowText(title);
}

}  // namespace

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
  CDocument* document = GetActiveDocument();
  if (!addToTitle || !document) return;
  CString title = CaptionTitle(*document);
  if (m_nWindow > 0) title += u":" + FromUtf8(std::to_string(m_nWindow));
  SetCaption(*this, title);
}

namespace {

// The main window of a frame: its events are the frame's messages, and Qt's own handling of the
// dock areas' separators stays.
class CMainWindowWidget : public QMainWindow, public CEventDepth {
public:
  explicit CMainWindowWidget(CWnd& wnd) : m_wnd(wnd) {}

protected:
  bool event(QEvent* event) override {
    if (m_orphaned) return QMainWindow::event(event);
    ++m_depth;
    const bool used = TranslateEvent(m_wnd, *this, event);
    --m_depth;
    if (event->type() == QEvent::Close) return used;
    return QMainWindow::event(event) || used;
  }
  // The frame had WM_CONTEXTMENU; Qt's menu of the dock widgets is not ours.
  void contextMenuEvent(QContextMenuEvent*) override {}

private:
  CWnd& m_wnd;
};

// A child frame's sub-window shows and hides with the frame's own window.
class CFollowFrame : public QObject {
public:
  explicit CFollowFrame(QMdiSubWindow* sub) : QObject(sub), m_sub(sub) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ShowToParent) m_sub->show();
    if (event->type() == QEvent::HideToParent) m_sub->hide();
    return false;
  }

private:
  QMdiSubWindow* m_sub;
};

QMdiArea* MdiAreaOf(HWND widget) {
  auto* window = qobject_cast<QMainWindow*>(widget);
  return window ? qobject_cast<QMdiArea*>(window->centralWidget()) : nullptr;
}

}  // namespace

BOOL CMDIFrameWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                          UINT id) {
  if (GetSafeHwnd()) return FALSE;
  if (style & WS_CHILD) return CFrameWnd::Create(className, windowName, style, rect, parent, id);
  auto* window = new CMainWindowWidget(*this);
  if (parent && parent->GetSafeHwnd()) window->setParent(parent->GetSafeHwnd(), Qt::Window);
  auto* area = new QMdiArea(window);
  // The dock bars' splitters decide how small the views may get, not the area's scroll bars.
  area->setMinimumSize(1, 1);
  window->setCentralWidget(area);
  QObject::connect(area, &QMdiArea::subWindowActivated, window, [this](QMdiSubWindow* sub) {
    if (auto* child = sub ? dynamic_cast<CMDIChildWnd*>(FromHandle(sub->widget())) : nullptr) ChildActivated(child);
  });
  return CreateOn(window, windowName, style, rect, id);
}

HWND CMDIFrameWnd::GetMDIClientWidget() const { return MdiAreaOf(GetSafeHwnd()); }

CFrameWnd* CMDIFrameWnd::GetActiveFrame() {
  if (CMDIChildWnd* child = MDIGetActive()) return child;
  return this;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child) {
  QMdiArea* area = MdiAreaOf(GetSafeHwnd());
  HWND widget = child ? child->GetSafeHwnd() : nullptr;
  if (auto* sub = widget ? qobject_cast<QMdiSubWindow*>(widget->parentWidget()) : nullptr; area && sub)
    area->setActiveSubWindow(sub);
  // A child outside an area, or one the area had active already.
  ChildActivated(child);
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const {
  std::vector<CMDIChildWnd*> children;
  if (QMdiArea* area = MdiAreaOf(GetSafeHwnd()))
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
      if (auto* child = dynamic_cast<CMDIChildWnd*>(FromHandle(sub->widget())); child && !sub->isHidden())
        children.push_back(child);
  return children;
}

void CMDIFrameWnd::MDINext(bool previous) {
  const std::vector<CMDIChildWnd*> children = GetChildFrames();
  if (children.size() < 2) return;
  const auto at = std::find(children.begin(), children.end(), m_pActiveChild);
  const size_t index = at == children.end() ? 0 : size_t(at - children.begin());
  const size_t next = (index + (previous ? children.size() - 1 : 1)) % children.size();
  MDIActivate(children[next]);
  if (HWND widget = children[next]->GetSafeHwnd()) widget->setFocus();
}

void CMDIFrameWnd::MDICascade() {
  if (QMdiArea* area = MdiAreaOf(GetSafeHwnd())) area->cascadeSubWindows();
}

void CMDIFrameWnd::MDITile() {
  if (QMdiArea* area = MdiAreaOf(GetSafeHwnd())) area->tileSubWindows();
}

void CMDIFrameWnd::UpdateWindowMenu(CMenu* menu) const {
  if (!menu) return;
  const auto listed = [menu](int position) {
    const UINT id = menu->GetMenuItemID(position);
    return id >= AFX_IDM_FIRST_MDICHILD && id < AFX_IDM_FIRST_MDICHILD + kMaxWindowMenuItems;
  };
  int first = -1;
  for (int i = menu->GetMenuItemCount() - 1; i >= 0; --i)
    if (listed(i)) {
      menu->DeleteMenu(UINT(i), MF_BYPOSITION);
      first = i;
    }
  if (first > 0 && (menu->GetMenuState(UINT(first - 1), MF_BYPOSITION) & MF_SEPARATOR))
    menu->DeleteMenu(UINT(first - 1), MF_BYPOSITION);
  const std::vector<CMDIChildWnd*> children = GetChildFrames();
  if (children.empty()) return;
  menu->AppendMenu(MF_SEPARATOR);
  for (size_t i = 0; i < children.size() && i < size_t(kMaxWindowMenuItems); ++i) {
    CString title;
    children[i]->GetWindowText(title);
    title.Replace(u"&", u"&&");
    const CString text = u"&" + FromUtf8(std::to_string(i + 1)) + u" " + title;
    menu->AppendMenu(MF_STRING | (children[i] == m_pActiveChild ? MF_CHECKED : 0), AFX_IDM_FIRST_MDICHILD + UINT(i),
                     text.GetString());
  }
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle) {
  CDocument* document = m_pActiveChild ? m_pActiveChild->GetActiveDocument() : nullptr;
  CString title = m_strTitle;
  if (addToTitle && document && !document->GetTitle().IsEmpty())
    title = title.IsEmpty() ? CaptionTitle(*document) : title + u" - " + CaptionTitle(*document);
  SetCaption(*this, title);
}

void CMDIFrameWnd::ChildActivated(CMDIChildWnd* child) {
  CMDIChildWnd* previous = m_pActiveChild;
  m_pActiveChild = child;
  if (previous == child) return;
  OnUpdateFrameTitle(TRUE);
  const WPARAM left = WPARAM(previous ? previous->GetSafeHwnd() : nullptr);
  const LPARAM entered = LPARAM(child ? child->GetSafeHwnd() : nullptr);
  if (left) previous->SendMessage(WM_MDIACTIVATE, left, entered);
  if (entered) child->SendMessage(WM_MDIACTIVATE, left, entered);
}

CMDIChildWnd::~CMDIChildWnd() {
  if (CMDIFrameWnd* frame = GetMDIFrame(); frame && frame->m_pActiveChild == this) frame->m_pActiveChild = nullptr;
}

BOOL CMDIChildWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                          UINT id) {
  QMdiArea* area = parent && (style & WS_CHILD) ? MdiAreaOf(parent->GetSafeHwnd()) : nullptr;
  if (!area || GetSafeHwnd()) return CFrameWnd::Create(className, windowName, style, rect, parent, id);
  // Cascaded: one title bar's height below and right of the last child, back at the corner
  // when the next place would leave the area.
  CRect place(rect);
  const QList<QMdiSubWindow*> others = area->subWindowList(QMdiArea::CreationOrder);
  if (place.left == 0 && place.top == 0 && !others.isEmpty()) {
    const int step = area->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 4;
    const QPoint last = others.back()->isMaximized() ? QPoint(0, 0) : others.back()->pos();
    QPoint at(last.x() + step, last.y() + step);
    if (at.x() + place.Width() / 2 > area->width() || at.y() + place.Height() / 2 > area->height()) at = QPoint(0, 0);
    place.OffsetRect(at.x(), at.y());
  }
  auto* widget = new CWndWidget(*this, nullptr);
  QMdiSubWindow* sub = area->addSubWindow(widget);
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  if (!CreateOn(widget, windowName, style & ~WS_VISIBLE, rect, id)) return FALSE;
  sub->setGeometry(place.left, place.top, place.Width(), place.Height());
  if (windowName) sub->setWindowTitle(QString::fromUtf16(windowName));
  if (style & WS_VISIBLE) sub->show();
  widget->installEventFilter(new CFollowFrame(sub));
  return TRUE;
}

BOOL CMDIChildWnd::DestroyWindow() {
  HWND widget = GetSafeHwnd();
  // The main frame leaves the child first: its caption no longer names the child's document.
  if (CMDIFrameWnd* frame = widget ? GetMDIFrame() : nullptr; frame && frame->m_pActiveChild == this)
    frame->ChildActivated(nullptr);
  QPointer<QMdiSubWindow> sub = widget ? qobject_cast<QMdiSubWindow*>(widget->parentWidget()) : nullptr;
  if (!CFrameWnd::DestroyWindow()) return FALSE;
  if (sub) sub->deleteLater();
  return TRUE;
}

BOOL CMDIChildWnd::LoadFrame(UINT resource, DWORD style, CWnd* parent, CCreateContext* context) {
  return CFrameWnd::LoadFrame(resource, style | WS_CHILD, parent ? parent : AfxGetMainWnd(), context);
}

void CMDIChildWnd::ActivateFrame(int show) {
  CFrameWnd::ActivateFrame(show);
  if (CMDIFrameWnd* frame = GetMDIFrame()) frame->MDIActivate(this);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle) {
  CFrameWnd::OnUpdateFrameTitle(addToTitle);
  if (CMDIFrameWnd* frame = GetMDIFrame(); frame && frame->MDIGetActive() == this) frame->OnUpdateFrameTitle(addToTitle);
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const {
  for (CWnd* parent = GetParent(); parent; parent = parent->GetParent())
    if (auto* frame = dynamic_cast<CMDIFrameWnd*>(parent)) return frame;
  return nullptr;
}

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* cmdUI) {
  const int key = cmdUI->m_nID == ID_INDICATOR_CAPS  ? VK_CAPITAL
                  : cmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK
                                                     : VK_SCROLL;
  cmdUI->Enable(GetKeyState(key) & 1);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Menus and accelerators: a command that nothing enables is not run.
  if (lParam == 0 && !IsCommandEnabled(this, LOWORD(wParam))) return TRUE;
  return CWnd::OnCommand(wParam, lParam);
}
