#include "platform/ui/DragDrop.h"
#include "platform/ui/DropFiles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <map>
#include <utility>

#include "CursorTarget.h"
#include "EventTranslation.h"
#include "MimeFormats.h"

namespace {

std::map<const CWnd*, COleDropTarget*>& Targets() {
  static std::map<const CWnd*, COleDropTarget*> targets;
  return targets;
}

DROPEFFECT EffectOf(Qt::DropAction action) {
  switch (action) {
    case Qt::CopyAction: return DROPEFFECT_COPY;
    case Qt::MoveAction: case Qt::TargetMoveAction: return DROPEFFECT_MOVE;
    case Qt::LinkAction: return DROPEFFECT_LINK;
    default: return DROPEFFECT_NONE;
  }
}

Qt::DropAction ActionOf(DROPEFFECT effect) {
  if (effect & DROPEFFECT_MOVE) return Qt::MoveAction;
  if (effect & DROPEFFECT_COPY) return Qt::CopyAction;
  if (effect & DROPEFFECT_LINK) return Qt::LinkAction;
  return Qt::IgnoreAction;
}

Qt::DropActions ActionsOf(DROPEFFECT effects) {
  Qt::DropActions actions;
  if (effects & DROPEFFECT_COPY) actions |= Qt::CopyAction;
  if (effects & DROPEFFECT_MOVE) actions |= Qt::MoveAction;
  if (effects & DROPEFFECT_LINK) actions |= Qt::LinkAction;
  return actions;
}

// The one effect a view's answer names: move before copy before link.
DROPEFFECT OneEffect(DROPEFFECT effect) { return EffectOf(ActionOf(effect)); }

// The desktop's drags over a window as the calls of its drop target.
class CDropFilter : public QObject {
public:
  // Points on a list's or tree's rows come in the rows' own coordinates.
  CDropFilter(COleDropTarget& target, QWidget* window) : m_target(target), m_window(window) {}

  bool eventFilter(QObject* obj, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter: case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        const COleDataObject data = DataOf(*move);
        const DWORD keys = MouseFlags(move->buttons(), move->modifiers());
        const DROPEFFECT effect = event->type() == QEvent::DragEnter ? m_target.DragEnter(data, keys, PointOf(obj, *move))
                                                                     : m_target.DragOver(data, keys, PointOf(obj, *move));
        // An entered drag is always taken, so that its moves keep coming.
        move->setDropAction(ActionOf(effect));
        move->setAccepted(effect != DROPEFFECT_NONE || event->type() == QEvent::DragEnter);
        return true;
      }
      case QEvent::DragLeave:
        m_target.DragLeave();
        return true;
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const DROPEFFECT effect = EffectOf(drop->dropAction());
        const bool taken = m_target.Drop(DataOf(*drop), effect, PointOf(obj, *drop));
        drop->setDropAction(taken ? drop->dropAction() : Qt::IgnoreAction);
        drop->setAccepted(taken);
        return true;
      }
      default: return false;
    }
  }

private:
  static COleDataObject DataOf(const QDropEvent& event) {
    COleDataObject data;
    data.Attach(event.mimeData());
    return data;
  }
  CPoint PointOf(QObject* at, const QDropEvent& event) const {
    QPoint point = event.position().toPoint();
    auto* widget = qobject_cast<QWidget*>(at);
    if (widget && widget != m_window && m_window) point = widget->mapTo(m_window, point);
    return CPoint(point.x(), point.y());
  }

  COleDropTarget& m_target;
  QWidget* m_window;
};

DROPEFFECT DesktopDrag(QMimeData* data, DROPEFFECT allowed, COleDropSource& source, const COleDataSource& from) {
  QObject* owner = QApplication::activeWindow();
  if (!owner) owner = qApp;
  auto* drag = new QDrag(owner);
  drag->setMimeData(data);
  if (const QImage* image = from.GetDragImage()) {
    drag->setPixmap(QPixmap::fromImage(*image));
    drag->setHotSpot(QPoint(from.GetDragHotSpotX(), from.GetDragHotSpotY()));
  }
  QObject::connect(drag, &QDrag::actionChanged, [&source](Qt::DropAction action) { source.GiveFeedback(EffectOf(action)); });
  const QPointer<QDrag> guard(drag);
  const Qt::DropAction action = drag->exec(ActionsOf(allowed), ActionOf(allowed & DROPEFFECT_MOVE ? DROPEFFECT_MOVE : allowed));
  if (guard) drag->deleteLater();
  return EffectOf(action) & allowed;
}

DragRunner& Runner() {
  static DragRunner runner;
  return runner;
}

// The source of the drag this program runs, while it runs.
COleDropSource*& RunningSource() {
  static COleDropSource* running = nullptr;
  return running;
}

DROPEFFECT TellSource(DROPEFFECT effect) {
  if (COleDropSource* source = RunningSource()) source->DragMoved(effect);
  return effect;
}

// The cursor of a drag is where it moves over the window.
void NoteDragPos(const CWnd* window, CPoint point) {
  if (QWidget* widget = window ? window->GetSafeHwnd() : nullptr) NoteCursorPos(widget->mapToGlobal(QPoint(point.x, point.y)));
}

}  // namespace

DROPEFFECT COleDataSource::DoDragDrop(DROPEFFECT allowed, COleDropSource* source) const {
  COleDropSource plain;
  COleDropSource& feedback = source ? *source : plain;
  QMimeData* data = MimeDataOf(m_formats);
  COleDropSource* outer = std::exchange(RunningSource(), &feedback);
  const DROPEFFECT effect = Runner() ? Runner()(data, allowed, feedback) : DesktopDrag(data, allowed, feedback, *this);
  RunningSource() = outer;
  return effect;
}

void COleDataSource::SetDragImage(const QImage& image, int hotSpotX, int hotSpotY) {
  m_dragImage = image.isNull() ? nullptr : std::make_shared<const QImage>(image);
  m_hotSpotX = hotSpotX;
  m_hotSpotY = hotSpotY;
}

DragRunner SetDragRunner(DragRunner runner) {
  std::swap(Runner(), runner);
  return runner;
}

int COleDropTarget::nScrollInset = 11, COleDropTarget::nScrollDelay = 50, COleDropTarget::nScrollInterval = 50;

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget() { Revoke(); }

BOOL COleDropTarget::Register(CWnd* window) {
  if (m_view || !window || !window->GetSafeHwnd()) return FALSE;
  m_view = window;
  QWidget* widget = window->GetSafeHwnd();
  m_filter = std::make_unique<CDropFilter>(*this, widget);
  widget->setAcceptDrops(true);
  widget->installEventFilter(m_filter.get());
  // The rows of a list or tree get the drags, not the control's frame.
  if (auto* rows = qobject_cast<QAbstractItemView*>(widget)) rows->viewport()->installEventFilter(m_filter.get());
  Targets()[window] = this;
  return TRUE;
}

void COleDropTarget::Revoke() {
  if (!m_view) return;
  if (QWidget* widget = m_view->GetSafeHwnd()) {
    widget->removeEventFilter(m_filter.get());
    if (auto* rows = qobject_cast<QAbstractItemView*>(widget)) rows->viewport()->removeEventFilter(m_filter.get());
  }
  Targets().erase(m_view);
  m_filter.reset();
  m_view = nullptr;
}

COleDropTarget* COleDropTarget::FromWindow(const CWnd* window) {
  const auto it = Targets().find(window);
  return it == Targets().end() ? nullptr : it->second;
}

DROPEFFECT COleDropTarget::DragEnter(const COleDataObject& data, DWORD keyState, CPoint point) {
  if (!m_view) return DROPEFFECT_NONE;
  COleDataObject copy = data;
  NoteDragPos(m_view, point);
  m_pDataObject = &copy;
  DROPEFFECT effect = OnDragScroll(m_view, keyState, point);
  if (!(effect & DROPEFFECT_SCROLL)) effect = OnDragEnter(m_view, &copy, keyState, point);
  m_pDataObject = nullptr;
  return TellSource(OneEffect(effect));
}

DROPEFFECT COleDropTarget::DragOver(const COleDataObject& data, DWORD keyState, CPoint point) {
  if (!m_view) return DROPEFFECT_NONE;
  COleDataObject copy = data;
  NoteDragPos(m_view, point);
  m_pDataObject = &copy;
  DROPEFFECT effect = OnDragScroll(m_view, keyState, point);
  if (!(effect & DROPEFFECT_SCROLL)) effect = OnDragOver(m_view, &copy, keyState, point);
  m_pDataObject = nullptr;
  return TellSource(OneEffect(effect));
}

void COleDropTarget::DragLeave() {
  if (m_view) OnDragLeave(m_view);
}

BOOL COleDropTarget::Drop(const COleDataObject& data, DROPEFFECT effect, CPoint point) {
  if (!m_view) return FALSE;
  COleDataObject copy = data;
  NoteDragPos(m_view, point);
  const DROPEFFECT handled = OnDropEx(m_view, &copy, effect, effect, point);
  if (handled != DROPEFFECT(-1)) return handled != DROPEFFECT_NONE;
  return OnDrop(m_view, &copy, effect, point);
}

DROPEFFECT COleDropTarget::OnDragEnter(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
  auto* view = dynamic_cast<CView*>(window);
  return view ? view->OnDragEnter(data, keyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd* window, COleDataObject* data, DWORD keyState, CPoint point) {
  auto* view = dynamic_cast<CView*>(window);
  return view ? view->OnDragOver(data, keyState, point) : DROPEFFECT_NONE;
}

void COleDropTarget::OnDragLeave(CWnd* window) {
  if (auto* view = dynamic_cast<CView*>(window)) view->OnDragLeave();
}

BOOL COleDropTarget::OnDrop(CWnd* window, COleDataObject* data, DROPEFFECT effect, CPoint point) {
  auto* view = dynamic_cast<CView*>(window);
  return view && view->OnDrop(data, effect, point);
}

DROPEFFECT COleDropTarget::OnDropEx(CWnd*, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint) { return DROPEFFECT(-1); }

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint) { return DROPEFFECT_NONE; }

DragRunner ReplayingDragRunner(std::vector<DragStep> steps) {
  return [steps = std::move(steps)](QMimeData* mime, DROPEFFECT allowed, COleDropSource& source) {
    const std::unique_ptr<QMimeData> owned(mime);
    COleDataObject data;
    data.Attach(mime);
    const CWnd* over = nullptr;
    DROPEFFECT effect = DROPEFFECT_NONE;
    DROPEFFECT shown = ~DROPEFFECT_NONE;
    for (const DragStep& step : steps) {
      // A window may go while the drag runs; its target goes with it.
      COleDropTarget* target = COleDropTarget::FromWindow(step.window);
      if (over != step.window) {
        if (COleDropTarget* left = COleDropTarget::FromWindow(over)) left->DragLeave();
        over = step.window;
        effect = target ? target->DragEnter(data, step.keyState, step.point) & allowed : DROPEFFECT_NONE;
      } else {
        effect = target ? target->DragOver(data, step.keyState, step.point) & allowed : DROPEFFECT_NONE;
      }
      if (effect != shown) source.GiveFeedback(shown = effect);
    }
    COleDropTarget* target = COleDropTarget::FromWindow(over);
    if (!target) return DROPEFFECT_NONE;
    if (effect == DROPEFFECT_NONE) {
      target->DragLeave();
      return DROPEFFECT_NONE;
    }
    return target->Drop(data, effect, steps.back().point) ? effect : DROPEFFECT_NONE;
  };
}

namespace {

// Takes drags of desktop files over its window and hands their drop to the window.
class CDropFilesFilter : public QObject {
public:
  CDropFilesFilter(CWnd& window, QWidget* widget) : QObject(widget), m_window(window) { setObjectName(kName); }
  static constexpr const char* kName = "zt-drop-files";

  static std::vector<CString> LocalFiles(const QMimeData* data) {
    std::vector<CString> files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
      if (!url.isLocalFile()) continue;
      const QFileInfo info(url.toLocalFile());
      if (info.isFile()) files.push_back(FromUtf8(info.absoluteFilePath().toStdString()));
    }
    return files;
  }

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::DragEnter: case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        if (!move->mimeData() || !move->mimeData()->hasUrls()) return false;
        move->setDropAction(Qt::CopyAction);
        move->accept();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData() || !drop->mimeData()->hasUrls()) return false;
        std::vector<CString> files = LocalFiles(drop->mimeData());
        // A drop that brought no file tells the dragging program so.
        drop->setAccepted(!files.empty());
        if (files.empty()) return true;
        drop->setDropAction(Qt::CopyAction);
        // The files are handed over once the drop has ended: the dragging program waits for that
        // end, and opening a file may ask the user first.
        QTimer::singleShot(0, this, [this, files = std::move(files)] {
          HDROP__ dropped{files};
          m_window.SendMessage(WM_DROPFILES, WPARAM(&dropped), 0);
        });
        return true;
      }
      default: return false;
    }
  }

private:
  CWnd& m_window;
};

}  // namespace

void DragAcceptFiles(CWnd* window, BOOL accept) {
  QWidget* widget = window ? window->GetSafeHwnd() : nullptr;
  if (!widget) return;
  // The class has no meta-object of its own, so it is found by its name.
  QObject* filter = widget->findChild<QObject*>(CDropFilesFilter::kName, Qt::FindDirectChildrenOnly);
  if (accept && !filter) widget->installEventFilter(new CDropFilesFilter(*window, widget));
  if (!accept && filter) delete filter;
  widget->setAcceptDrops(accept || COleDropTarget::FromWindow(window));
}

UINT DragQueryFile(HDROP drop, UINT index, CString& file) {
  file.Empty();
  if (!drop) return 0;
  if (index == 0xFFFFFFFF) return UINT(drop->files.size());
  if (index >= drop->files.size()) return 0;
  file = drop->files[index];
  return UINT(file.GetLength());
}
