#include "OwnerDrawnGrid.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWidgetAction>
#include <algorithm>

#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Controls.h"
#include "platform/ui/MenuBarKit.h"

namespace {
// The room between two columns.
constexpr int kColumnGap = 4;

CString MenuItemText(const QString& text) { return CString(reinterpret_cast<const WCHAR*>(text.utf16()), int(text.size())); }
}  // namespace

SECOwnerDrawnGrid::SECOwnerDrawnGrid(QMenu& menu, SECMenuBarFeature& feature) : m_menu(menu), m_feature(feature) {
  setMouseTracking(true);
}

void SECOwnerDrawnGrid::Install(QMenu& menu, SECMenuBarFeature& feature) {
  const QList<QAction*> actions = menu.actions();
  const auto drawn = [](QAction* action) { return action->property(kOwnerDrawnItem).toBool(); };
  const auto grid = [](QAction* action) { return action->property(kOwnerDrawnGrid).toBool(); };
  if (std::none_of(actions.begin(), actions.end(), drawn) || std::any_of(actions.begin(), actions.end(), grid)) return;
  auto* action = new QWidgetAction(&menu);
  action->setProperty(kOwnerDrawnGrid, true);
  action->setDefaultWidget(new SECOwnerDrawnGrid(menu, feature));
  menu.addAction(action);
}

std::vector<SECOwnerDrawnGrid::Cell> SECOwnerDrawnGrid::Layout() const {
  std::vector<Cell> cells;
  QPoint at(0, 0);
  int columnWidth = 0;
  for (QAction* action : m_menu.actions()) {
    if (!action->property(kOwnerDrawnItem).toBool()) continue;
    SECMenuBarFeature::ItemRecord record{MenuItemText(action->text())};
    MEASUREITEMSTRUCT measure{ODT_MENU, 0, action->data().toUInt(), 0, 0, DWORD_PTR(&record)};
    m_feature.OnMeasureItem(&measure);
    if (action->property(kColumnBreakItem).toBool() && !cells.empty()) at = QPoint(at.x() + columnWidth + kColumnGap, 0);
    if (at.y() == 0) columnWidth = 0;
    columnWidth = std::max(columnWidth, int(measure.itemWidth));
    cells.push_back({action, QRect(at, QSize(int(measure.itemWidth), int(measure.itemHeight)))});
    at.ry() += int(measure.itemHeight);
  }
  // The items of a column take its width.
  for (size_t i = 0; i < cells.size();) {
    size_t end = i;
    int width = 0;
    for (; end < cells.size() && cells[end].rect.left() == cells[i].rect.left(); ++end)
      width = std::max(width, cells[end].rect.width());
    for (; i < end; ++i) cells[i].rect.setWidth(width);
  }
  return cells;
}

QSize SECOwnerDrawnGrid::sizeHint() const {
  m_cells = Layout();
  QRect bounds;
  for (const Cell& cell : m_cells) bounds |= cell.rect;
  return bounds.size();
}

int SECOwnerDrawnGrid::CellAt(const QPoint& point) const {
  for (size_t i = 0; i < m_cells.size(); ++i)
    if (m_cells[i].action && m_cells[i].rect.contains(point)) return int(i);
  return -1;
}

void SECOwnerDrawnGrid::paintEvent(QPaintEvent*) {
  if (m_cells.empty()) m_cells = Layout();
  QImage canvas(size(), QImage::Format_ARGB32_Premultiplied);
  canvas.fill(palette().color(QPalette::Window));
  {
    CPainterDevice device(&canvas);
    CDC dc(&device);
    for (size_t i = 0; i < m_cells.size(); ++i) {
      QAction* action = m_cells[i].action;
      if (!action) continue;
      UINT state = 0;
      if (int(i) == m_hovered) state |= ODS_SELECTED;
      if (!action->isEnabled()) state |= ODS_GRAYED | ODS_DISABLED;
      if (action->isChecked()) state |= ODS_CHECKED;
      SECMenuBarFeature::ItemRecord record{MenuItemText(action->text())};
      const QRect& r = m_cells[i].rect;
      DRAWITEMSTRUCT draw{ODT_MENU, 0, action->data().toUInt(), ODA_DRAWENTIRE, state, &m_menu, &dc,
                          RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1}, DWORD_PTR(&record)};
      m_feature.OnDrawItem(0, &draw);
    }
  }
  QPainter(this).drawImage(0, 0, canvas);
}

void SECOwnerDrawnGrid::mouseMoveEvent(QMouseEvent* event) {
  const int cell = CellAt(event->position().toPoint());
  if (cell == m_hovered) return;
  m_hovered = cell;
  if (cell >= 0) m_cells[size_t(cell)].action->hover();  // the menu's prompt follows
  update();
}

void SECOwnerDrawnGrid::leaveEvent(QEvent*) {
  m_hovered = -1;
  update();
}

void SECOwnerDrawnGrid::mouseReleaseEvent(QMouseEvent* event) {
  const int cell = CellAt(event->position().toPoint());
  if (cell < 0 || !m_cells[size_t(cell)].action->isEnabled()) return;
  const QPointer<QAction> chosen = m_cells[size_t(cell)].action;
  // The whole chain of open menus closes, as after any chosen item.
  while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  if (chosen) chosen->trigger();
}
