#include "platform/ui/HeaderCtrl.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <cstring>

#include "platform/ui/QtFont.h"

namespace {

// The font an item was given, as the caller gave it.
constexpr int kLogFontRole = Qt::UserRole + 7;

QTreeWidget* ListOf(HWND header) {
  auto* view = qobject_cast<QHeaderView*>(header);
  return view ? qobject_cast<QTreeWidget*>(view->parentWidget()) : nullptr;
}

}  // namespace

BOOL CHeaderCtrl::SubclassWindow(HWND header) {
  if (!ListOf(header)) return FALSE;
  Attach(header);
  return TRUE;
}

int CHeaderCtrl::GetItemCount() const {
  QTreeWidget* list = ListOf(GetSafeHwnd());
  return list ? list->columnCount() : 0;
}

BOOL CHeaderCtrl::SetItemFont(int item, const LOGFONT* font) {
  QTreeWidget* list = ListOf(GetSafeHwnd());
  if (!list || item < 0 || item >= list->columnCount()) return FALSE;
  QTreeWidgetItem* heading = list->headerItem();
  if (font) {
    heading->setFont(item, QFontFromLogFont(*font));
    QByteArray kept(qsizetype(sizeof(LOGFONT)), '\0');
    std::memcpy(kept.data(), font, sizeof(LOGFONT));
    heading->setData(item, kLogFontRole, kept);
  } else {
    heading->setData(item, Qt::FontRole, QVariant());
    heading->setData(item, kLogFontRole, QVariant());
  }
  return TRUE;
}

BOOL CHeaderCtrl::GetItemFont(int item, LOGFONT* font) const {
  QTreeWidget* list = ListOf(GetSafeHwnd());
  if (!list || item < 0 || item >= list->columnCount()) return FALSE;
  const QByteArray kept = list->headerItem()->data(item, kLogFontRole).toByteArray();
  if (kept.size() != qsizetype(sizeof(LOGFONT))) return FALSE;
  if (font) std::memcpy(font, kept.constData(), sizeof(LOGFONT));
  return TRUE;
}

CString CHeaderCtrl::GetItemText(int item) const {
  QTreeWidget* list = ListOf(GetSafeHwnd());
  if (!list || item < 0 || item >= list->columnCount()) return CString();
  const QString text = list->headerItem()->text(item);
  return CString(reinterpret_cast<const WCHAR*>(text.utf16()));
}

BOOL CHeaderCtrl::SetSortArrow(int item, int arrow) {
  auto* view = qobject_cast<QHeaderView*>(GetSafeHwnd());
  QTreeWidget* list = ListOf(GetSafeHwnd());
  if (!view || !list || item < 0 || item >= list->columnCount()) return FALSE;
  if (arrow == 0) {
    if (view->sortIndicatorSection() == item) view->setSortIndicatorShown(false);
    return TRUE;
  }
  view->setSortIndicator(item, arrow == HDF_SORTUP ? Qt::AscendingOrder : Qt::DescendingOrder);
  view->setSortIndicatorShown(true);
  return TRUE;
}

int CHeaderCtrl::GetSortArrow(int item) const {
  auto* view = qobject_cast<QHeaderView*>(GetSafeHwnd());
  if (!view || !view->isSortIndicatorShown() || view->sortIndicatorSection() != item) return 0;
  return view->sortIndicatorOrder() == Qt::AscendingOrder ? HDF_SORTUP : HDF_SORTDOWN;
}

int CHeaderCtrl::GetItemFormat(int item) const {
  QTreeWidget* list = ListOf(GetSafeHwnd());
  if (!list || item < 0 || item >= list->columnCount()) return -1;
  const Qt::Alignment alignment = Qt::Alignment(list->headerItem()->textAlignment(item));
  if (alignment & Qt::AlignHCenter) return HDF_CENTER;
  return alignment & Qt::AlignRight ? HDF_RIGHT : HDF_LEFT;
}

BOOL CHeaderCtrl::GetItemRect(int item, RECT* rect) const {
  auto* view = qobject_cast<QHeaderView*>(GetSafeHwnd());
  QTreeWidget* list = ListOf(GetSafeHwnd());
  if (!view || !list || !rect || item < 0 || item >= list->columnCount()) return FALSE;
  // A header not shown yet has no height of its own: it would take its size hint.
  const int height = view->height() > 0 && view->isVisible() ? view->height() : view->sizeHint().height();
  const int left = view->sectionPosition(item);
  *rect = RECT{left, 0, left + view->sectionSize(item), height};
  return TRUE;
}
