#include "wizard/publish/CSubChartTree.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>

#include "platform/gdi/CIcon.h"

namespace {

constexpr int kImageSize = 16;

QImage StatePicture(int image) {
  QImage picture(kImageSize, kImageSize, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  const QRectF box(2.5, 2.5, 11, 11);
  switch (image) {
    case CSubChartTree::kSelected:
    case CSubChartTree::kUnselected:
      painter.drawEllipse(box);
      if (image == CSubChartTree::kSelected) {
        painter.setBrush(Qt::black);
        painter.drawEllipse(box.adjusted(3, 3, -3, -3));
      }
      break;
    case CSubChartTree::kChecked:
    case CSubChartTree::kUnchecked:
      painter.drawRect(box);
      if (image == CSubChartTree::kChecked) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawPolyline(QPolygonF({QPointF(5, 8), QPointF(7, 11), QPointF(11, 5)}));
      }
      break;
    default:
      painter.setBrush(QColor(255, 220, 120));
      painter.drawRect(QRectF(1.5, 4.5, 13, 9));
      break;
  }
  return picture;
}

// Clicks on an item's picture and the space bar, handed to the tree.
class CStateClicks : public QObject {
public:
  CStateClicks(CSubChartTree& tree, QTreeWidget* widget) : m_tree(tree), m_widget(widget) {
    widget->installEventFilter(this);
    widget->viewport()->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && watched == m_widget &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && m_widget->currentItem()) {
      m_tree.ToggleItem(reinterpret_cast<HTREEITEM>(m_widget->currentItem()));
      return true;
    }
    if (event->type() == QEvent::MouseButtonPress && watched == m_widget->viewport()) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      QTreeWidgetItem* item = m_widget->itemAt(at);
      const QRect place = item ? m_widget->visualItemRect(item) : QRect();
      if (item && at.x() < place.left() + m_widget->iconSize().width() + 4) {
        m_tree.ToggleItem(reinterpret_cast<HTREEITEM>(item));
      }
    }
    return false;
  }

private:
  CSubChartTree& m_tree;
  QTreeWidget* m_widget;
};

}  // namespace

CSubChartTree::CSubChartTree() = default;
CSubChartTree::~CSubChartTree() = default;

BOOL CSubChartTree::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  auto* tree = item ? qobject_cast<QTreeWidget*>(item->GetSafeHwnd()) : nullptr;
  if (!tree) return FALSE;
  Attach(tree);
  SetDlgCtrlID(id);
  m_images.Create(kImageSize, kImageSize, ILC_COLOR24 | ILC_MASK, 5, 0);
  for (int image = kPlain; image <= kUnchecked; ++image) {
    HICON icon = CreateIconFromPicture(StatePicture(image));
    m_images.Add(icon);
    DestroyIcon(icon);
  }
  SetImageList(&m_images, TVSIL_NORMAL);
  m_clicks = std::make_unique<CStateClicks>(*this, tree);
  return TRUE;
}

int CSubChartTree::GetImage(HTREEITEM item) const {
  int image = kPlain, selected = kPlain;
  GetItemImage(item, image, selected);
  return image;
}

void CSubChartTree::SetCheck(HTREEITEM item, bool checked) {
  SetItemImage(item, checked ? kChecked : kUnchecked, checked ? kChecked : kUnchecked);
  Expand(item, checked ? TVE_EXPAND : TVE_COLLAPSE);
}

void CSubChartTree::SelectChoice(HTREEITEM choice) {
  for (HTREEITEM sibling = GetChildItem(GetParentItem(choice)); sibling; sibling = GetNextSiblingItem(sibling)) {
    const int image = sibling == choice ? kSelected : kUnselected;
    SetItemImage(sibling, image, image);
  }
  Expand(choice, TVE_EXPAND);
}

void CSubChartTree::ToggleItem(HTREEITEM item) {
  switch (GetImage(item)) {
    case kSelected:
    case kUnselected:
      SelectChoice(item);
      break;
    case kChecked:
    case kUnchecked:
      SetCheck(item, GetImage(item) == kUnchecked);
      break;
    default:
      return;
  }
  if (CWnd* dialog = GetParent()) dialog->SendMessage(UM_OPTIONCHANGED, 0, LPARAM(item));
}
