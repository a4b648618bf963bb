#include "platform/ui/Cursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

#include "CursorTarget.h"
#include "platform/gdi/ResourceImages.h"

namespace {

struct SystemCursor {
  UINT id;
  Qt::CursorShape shape;
};

constexpr SystemCursor kSystemCursors[] = {
    {32512, Qt::ArrowCursor},   {32513, Qt::IBeamCursor},     {32514, Qt::WaitCursor},
    {32515, Qt::CrossCursor},   {32516, Qt::UpArrowCursor},   {32642, Qt::SizeFDiagCursor},
    {32643, Qt::SizeBDiagCursor}, {32644, Qt::SizeHorCursor}, {32645, Qt::SizeVerCursor},
    {32646, Qt::SizeAllCursor}, {32648, Qt::ForbiddenCursor}, {32649, Qt::PointingHandCursor},
    {32650, Qt::BusyCursor},    {32651, Qt::WhatsThisCursor},
};
constexpr size_t kSystemCount = std::size(kSystemCursors);

// One handle per system shape; its picture is never shown, the shape is.
std::array<std::unique_ptr<CIcon>, kSystemCount>& SystemHandles() {
  static std::array<std::unique_ptr<CIcon>, kSystemCount> handles = [] {
    std::array<std::unique_ptr<CIcon>, kSystemCount> made;
    CBitmap mask;
    mask.CreateBitmap(1, 1);
    ICONINFO info;
    info.fIcon = FALSE;
    info.hbmMask = &mask;
    for (auto& handle : made) handle = std::make_unique<CIcon>(info);
    return made;
  }();
  return handles;
}

const SystemCursor* SystemCursorOf(HCURSOR cursor) {
  auto& handles = SystemHandles();
  for (size_t i = 0; i < kSystemCount; ++i)
    if (handles[i].get() == cursor) return &kSystemCursors[i];
  return nullptr;
}

QCursor QtCursorOf(HCURSOR cursor) {
  if (!cursor) return QCursor(Qt::ArrowCursor);
  if (const SystemCursor* system = SystemCursorOf(cursor)) return QCursor(system->shape);
  return QCursor(QPixmap::fromImage(cursor->Picture()), cursor->HotSpot().x, cursor->HotSpot().y);
}

QPointer<QWidget>& Target() {
  static QPointer<QWidget> target;
  return target;
}

std::optional<QPoint>& LastPos() {
  static std::optional<QPoint> last;
  return last;
}

HCURSOR& Current() {
  static HCURSOR current = nullptr;
  return current;
}

}  // namespace

void SetCursorTarget(QWidget* widget) { Target() = widget; }

void NoteCursorPos(const QPoint& screen) { LastPos() = screen; }

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  // The mouse as the windows last heard of it; the system's pointer before any mouse event.
  const QPoint at = LastPos().value_or(QCursor::pos());
  *point = POINT{at.x(), at.y()};
  return TRUE;
}

HCURSOR LoadCursor(HINSTANCE module, LPCWSTR name) {
  if (!module && IS_INTRESOURCE(name)) {
    for (size_t i = 0; i < kSystemCount; ++i)
      if (kSystemCursors[i].id == UINT(reinterpret_cast<uintptr_t>(name))) return SystemHandles()[i].get();
  }
  return LoadResourceCursor(module, name);
}

HCURSOR SetCursor(HCURSOR cursor) {
  const HCURSOR previous = Current();
  Current() = cursor;
  if (QWidget* widget = Target()) widget->setCursor(QtCursorOf(cursor));
  return previous;
}

HCURSOR GetCursor() { return Current(); }

CWaitCursor::CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }

CWaitCursor::~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
