#pragma once
// The owner-drawn items of a popup menu, shown as one grid widget at the menu's end: each item is
// measured and drawn by the menu-bar feature, read down each column, a column break starting the
// next column. The grid's own item is not one of the menu's items.
#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/Types.h"

class QAction;
class QMenu;
class SECMenuBarFeature;

inline constexpr char kOwnerDrawnItem[] = "zt.ownerDrawn", kColumnBreakItem[] = "zt.columnBreak",
                      kOwnerDrawnGrid[] = "zt.ownerDrawnGrid";

class SECOwnerDrawnGrid : public QWidget {
public:
  SECOwnerDrawnGrid(QMenu& menu, SECMenuBarFeature& feature);
  // Adds a grid to the menu when it has owner-drawn items and none yet.
  static void Install(QMenu& menu, SECMenuBarFeature& feature);

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent*) override;

private:
  struct Cell {
    QPointer<QAction> action;
    QRect rect;
  };
  // The owner-drawn items at their places, measured afresh; the others stay in the menu's list.
  std::vector<Cell> Layout() const;
  int CellAt(const QPoint& point) const;

  QMenu& m_menu;
  SECMenuBarFeature& m_feature;
  mutable std::vector<Cell> m_cells;
  int m_hovered = -1;
};
