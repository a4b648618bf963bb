#include "ZTViewCtrl/PreviewBase.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QPainter>
#include <QVBoxLayout>
#include <QWidget>

#include "ZTViewCtrl/XChartApp.h"
#include "platform/SysColors.h"

namespace {

// The window that paints for the preview, filling the control it took the place of.
class CPreviewWidget : public QWidget {
public:
  CPreviewWidget(QWidget* place, std::function<void(QPainter&, const QRect&)> paint)
      : QWidget(place), m_paint(std::move(paint)) {
    auto* layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(this);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    m_paint(painter, rect());
  }

private:
  std::function<void(QPainter&, const QRect&)> m_paint;
};

QColor ToQColor(COLORREF color) { return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF)); }

}  // namespace

CPreviewBase::CPreviewBase(XChartApp* app) : m_app(app) {}

CPreviewBase::~CPreviewBase() {
  m_alive->store(false);
  StopLoad();
  ResetInit();
}

void CPreviewBase::Join() {
  if (m_worker.joinable()) m_worker.join();
}

void CPreviewBase::WaitForLoad() {
  if (m_reloadPending && !GetThreadIsRun()) OnFileReload();
  Join();
  // A name asked for during that load is loaded too.
  if (m_reloadPending) {
    OnFileReload();
    Join();
  }
}

void CPreviewBase::StopLoad() {
  m_reloadPending = false;
  Abort();
  Join();
}

const QImage& CPreviewBase::GetPicture() const {
  static const QImage none;
  return m_empty ? none : m_picture;
}

bool CPreviewBase::GetInitFinished() const {
  std::lock_guard guard(m_lock);
  return m_finished;
}

bool CPreviewBase::GetThreadIsRun() const {
  std::lock_guard guard(m_lock);
  return m_running;
}

void CPreviewBase::SetInitFinished(bool finished) {
  std::lock_guard guard(m_lock);
  m_finished = finished;
}

void CPreviewBase::SetThreadIsRun(bool running) {
  std::lock_guard guard(m_lock);
  m_running = running;
}

void CPreviewBase::ResetInit() {
  if (m_app) m_app->Reset();
}

bool CPreviewBase::IsAborted() const { return m_app && m_app->IsAbort(); }

void CPreviewBase::Abort() {
  if (!GetThreadIsRun()) return;
  m_overtaken = true;
  if (m_app) m_app->Abort();
}

void CPreviewBase::Reset() {
  StopLoad();
  {
    std::lock_guard guard(m_lock);
    m_finished = true;
    m_picture = QImage();
  }
  m_enabled = true;
  m_empty = true;
  m_toLoad.Empty();
  m_lastAsked.Empty();
  ResetInit();
  if (GetSafeHwnd()) GetSafeHwnd()->unsetCursor();
  Invalidate();
}

void CPreviewBase::LoadFile(const WCHAR* path) {
  const CString file(path ? path : u"");
  m_lastAsked = file;
  if (file.IsEmpty()) {
    m_empty = true;
    Invalidate();
    return;
  }
  m_empty = false;
  if (!m_enabled) return;
  if (file == m_toLoad) {
    Invalidate();
    return;
  }
  // A new file overtakes the load under way.
  Abort();
  m_reloadPending = true;
  m_toLoad = file;
  PostReload();
}

void CPreviewBase::PostReload() {
  // Through the application's queue, so that a preview without a window of its own loads too.
  QMetaObject::invokeMethod(qApp, [this, alive = m_alive] {
    if (alive->load()) OnFileReload();
  }, Qt::QueuedConnection);
}

LRESULT CPreviewBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kFileReloadMessage) {
    OnFileReload();
    return 0;
  }
  // The window goes only once its worker has.
  if (message == WM_DESTROY) StopLoad();
  return CWnd::WindowProc(message, wParam, lParam);
}

void CPreviewBase::OnFileReload() {
  if (!m_reloadPending || GetThreadIsRun()) return;
  Join();  // the last worker has said its last word already
  m_reloadPending = false;
  SetThreadIsRun(true);
  ResetInit();
  m_overtaken = false;
  {
    std::lock_guard guard(m_lock);
    m_finished = false;
  }
  if (GetSafeHwnd()) GetSafeHwnd()->setCursor(Qt::WaitCursor);
  Invalidate();
  m_worker = std::thread([this, file = m_toLoad, alive = m_alive] {
    ::setpriority(PRIO_PROCESS, pid_t(::syscall(SYS_gettid)), 5);
    QImage picture = LoadFileAction(file);
    const bool aborted = m_overtaken || IsAborted();
    {
      std::lock_guard guard(m_lock);
      if (!aborted) m_picture = std::move(picture);
      m_finished = !aborted;
      m_running = false;
    }
    QMetaObject::invokeMethod(qApp, [this, alive] {
      if (alive->load()) OnLoadEnded();
    }, Qt::QueuedConnection);
  });
}

void CPreviewBase::OnLoadEnded() {
  if (GetSafeHwnd() && !GetThreadIsRun()) GetSafeHwnd()->unsetCursor();
  Invalidate();
  // A name asked for during the load is loaded now.
  OnFileReload();
}

BOOL CPreviewBase::SubclassDlgItem(UINT id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(int(id)) : nullptr;
  if (!item || !item->GetSafeHwnd() || GetSafeHwnd()) return FALSE;
  AttachOwned(new CPreviewWidget(item->GetSafeHwnd(),
                                 [this](QPainter& painter, const QRect& client) { Paint(painter, client); }));
  SetDlgCtrlID(int(id));
  return TRUE;
}

void CPreviewBase::Enable(bool enable) {
  if (enable == m_enabled) return;
  m_enabled = enable;
  ShowWindow(enable ? SW_SHOW : SW_HIDE);
  if (!m_lastAsked.IsEmpty() && m_lastAsked != m_toLoad)
    LoadFile(m_lastAsked.GetString());
  else
    Invalidate();
}

COLORREF CPreviewBase::GetBackColor() const { return GetSysColor(COLOR_BTNFACE); }

void CPreviewBase::Paint(QPainter& painter, const QRect& client) {
  painter.fillRect(client, ToQColor(GetBackColor()));
  if (!m_enabled || m_empty || m_overtaken) return;
  std::lock_guard guard(m_lock);
  if (!m_finished || m_picture.isNull()) return;
  PrepareDC(painter);
  DrawContent(painter, client, m_picture);
}
