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
  Join();
}

void CPreviewBase::Join() {
  if (m_worker.joinable()) m_worker.join();
}

void CPreviewBase::WaitForLoad() { Join(); }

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
  if (m_app && GetThreadIsRun()) m_app->Abort();
}

void CPreviewBase::LoadFile(const WCHAR* path) {
  // A new file overtakes the load under way.
  Abort();
  Join();
  ResetInit();
  {
    std::lock_guard guard(m_lock);
    m_finished = false;
    m_picture = QImage();
  }
  const CString file(path ? path : u"");
  if (file.IsEmpty()) {
    Invalidate();
    return;
  }
  SetThreadIsRun(true);
  m_worker = std::thread([this, file, alive = m_alive] {
    ::setpriority(PRIO_PROCESS, pid_t(::syscall(SYS_gettid)), 5);
    QImage picture = LoadFileAction(file);
    const bool aborted = IsAborted();
    {
      std::lock_guard guard(m_lock);
      if (!aborted) m_picture = std::move(picture);
      m_finished = !aborted;
      m_running = false;
    }
    QMetaObject::invokeMethod(qApp, [this, alive] {
      if (alive->load()) Invalidate();
    });
  });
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
  m_enabled = enable;
  ShowWindow(enable ? SW_SHOW : SW_HIDE);
  Invalidate();
}

COLORREF CPreviewBase::GetBackColor() const { return GetSysColor(COLOR_BTNFACE); }

void CPreviewBase::Paint(QPainter& painter, const QRect& client) {
  painter.fillRect(client, ToQColor(GetBackColor()));
  std::lock_guard guard(m_lock);
  if (m_finished && m_enabled && !m_picture.isNull()) DrawContent(painter, client, m_picture);
}
