#include "platform/ui/ListCtrl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <vector>

#include "CursorTarget.h"
#include "ListViewWidget.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/ImageList.h"

namespace {

constexpr int kDataRole = Qt::UserRole, kImageRole = Qt::UserRole + 1, kDropRole = Qt::UserRole + 2,
              kCheckedRole = Qt::UserRole + 3;
constexpr const char* kExtendedStyle = "ztExtendedStyle";
constexpr const char* kEditLabels = "ztEditLabels";
constexpr const char* kSmallImages = "ztSmallImages";
constexpr const char* kNormalImages = "ztNormalImages";
// The icon view: a list view over the tree's rows, covering the tree.
constexpr const char* kIconViewName = "ztIconView";
// Whether a column was inserted: the tree starts with one unnamed column, which the first takes over.
constexpr const char* kHasColumns = "ztColumns";
// Room beside a heading's text, as the header draws it.
constexpr int kHeadingPadding = 6;

QTreeWidget* Tree(HWND widget) { return qobject_cast<QTreeWidget*>(widget); }

QString ListText(LPCWSTR text) { return text ? QString::fromUtf16(text) : QString(); }

CString ToCString(const QString& text) {
  return CString(reinterpret_cast<const WCHAR*>(text.utf16()), static_cast<int>(text.size()));
}

Qt::Alignment Alignment(int format) {
  switch (format & 3) {
    case LVCFMT_RIGHT:
      return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

CImageList* SmallImages(const QTreeWidget* tree) {
  return static_cast<CImageList*>(tree->property(kSmallImages).value<void*>());
}

CImageList* NormalImages(const QTreeWidget* tree) {
  return static_cast<CImageList*>(tree->property(kNormalImages).value<void*>());
}

QListView* IconView(const QTreeWidget* tree) {
  return tree ? tree->findChild<QListView*>(kIconViewName, Qt::FindDirectChildrenOnly) : nullptr;
}

// The pictures the current view shows.
CImageList* ShownImages(const QTreeWidget* tree) { return IconView(tree) ? NormalImages(tree) : SmallImages(tree); }

void ShowImage(QTreeWidgetItem* row, const CImageList* images) {
  const QImage* picture = images ? images->GetImage(row->data(0, kImageRole).toInt()) : nullptr;
  row->setIcon(0, picture ? QIcon(QPixmap::fromImage(*picture)) : QIcon());
}

UINT CheckImage(bool checked) { return INDEXTOSTATEIMAGEMASK(checked ? 2 : 1); }

void ShowCheckBox(QTreeWidgetItem* row, bool shown) {
  if (!shown) {
    row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
    row->setData(0, Qt::CheckStateRole, QVariant());
    return;
  }
  row->setData(0, kCheckedRole, false);
  row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
  row->setCheckState(0, Qt::Unchecked);
}

// Paints the cells: the weight the owner asks for, the drop highlight, grid lines.
class CListDelegate : public QStyledItemDelegate {
public:
  explicit CListDelegate(QTreeWidget* tree) : QStyledItemDelegate(tree), m_tree(tree) {}
  CListCtrl::CellWeight weight;
  CListCtrl::RowTextColour textColour;

  // The list's parent decides whether the edited text is taken.
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    CWnd* list = CWnd::FromHandle(m_tree);
    CWnd* parent = list ? list->GetParent() : nullptr;
    if (!line || !parent) return QStyledItemDelegate::setModelData(editor, model, index);
    std::u16string text = line->text().toStdU16String();
    const UINT_PTR id = UINT_PTR(list->GetDlgCtrlID());
    NMLVDISPINFO notice{NMHDR{m_tree, id, LVN_ENDLABELEDIT}, LVITEMW{LVIF_TEXT, index.row(), 0, 0, 0, text.data(),
                                                                     int(text.size()), -1, 0}};
    if (parent->SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&notice))) QStyledItemDelegate::setModelData(editor, model, index);
  }

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (weight) option->font.setWeight(QFont::Weight(std::clamp(weight(index.row(), index.column()) / 8 * 8, 100, 900)));
    if (const COLORREF colour = textColour ? textColour(index.row()) : CListCtrl::CLR_DEFAULT;
        colour != CListCtrl::CLR_DEFAULT)
      option->palette.setColor(QPalette::Text, QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
    if (index.siblingAtColumn(0).data(kDropRole).toBool()) {
      option->state |= QStyle::State_Selected;
      option->backgroundBrush = option->palette.highlight();
    }
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (m_tree->property(kExtendedStyle).toUInt() & LVS_EX_GRIDLINES) {
      painter->save();
      painter->setPen(option.palette.mid().color());
      painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
      painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
      painter->restore();
    }
  }

private:
  QTreeWidget* m_tree;
};

// Tells the list's wrapper, then its parent, that the user began to drag an item.
class CBeginDragWatch : public QObject {
public:
  CBeginDragWatch(QTreeWidget* tree, QAbstractItemView* view) : QObject(view), m_tree(tree), m_view(view) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      m_pressed = mouse->button() == Qt::LeftButton;
      m_started = false;
      m_at = mouse->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
      m_pressed = false;
    } else if (event->type() == QEvent::MouseMove && m_pressed && !m_started) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!(mouse->buttons() & Qt::LeftButton)) {
        m_pressed = false;
      } else if ((mouse->position().toPoint() - m_at).manhattanLength() >= QApplication::startDragDistance()) {
        m_started = true;
        const QModelIndex row = m_view->indexAt(m_at);
        if (!row.isValid()) return false;
        Notify(row.row(), m_view->viewport()->mapTo(m_tree, m_at));
        return true;
      }
    }
    return false;
  }

private:
  void Notify(int item, QPoint at) {
    CWnd* list = CWnd::FromHandle(m_tree);
    const UINT_PTR id = list ? UINT_PTR(list->GetDlgCtrlID()) : 0;
    NMLISTVIEW notice{NMHDR{m_tree, id, LVN_BEGINDRAG}, item, 0, 0, 0, 0, POINT{at.x(), at.y()}, 0};
    if (list) list->SendMessage(OCM_NOTIFY, WPARAM(id), LPARAM(&notice));
    if (CWnd* parent = list ? list->GetParent() : CWnd::FromHandle(m_tree->parentWidget()))
      parent->SendMessage(WM_NOTIFY, WPARAM(id), LPARAM(&notice));
  }

  QTreeWidget* m_tree;
  QAbstractItemView* m_view;
  QPoint m_at;
  bool m_pressed = false, m_started = false;
};

// Tells the list (OCM_NOTIFY), then its parent (WM_NOTIFY), of a notice.
void NotifyList(QTreeWidget* tree, NMHDR& header, UINT code) {
  CWnd* list = CWnd::FromHandle(tree);
  header = NMHDR{tree, list ? UINT_PTR(list->GetDlgCtrlID()) : 0, code};
  if (list) list->SendMessage(OCM_NOTIFY, WPARAM(header.idFrom), LPARAM(&header));
  if (CWnd* parent = list ? list->GetParent() : CWnd::FromHandle(tree->parentWidget()))
    parent->SendMessage(WM_NOTIFY, WPARAM(header.idFrom), LPARAM(&header));
}

// The icon view's size follows the tree; its clicks, double clicks, context menus and tips go to
// the list, and the mouse moving over it asks the list's wrapper for the cursor.
class CIconViewWatch : public QObject {
public:
  CIconViewWatch(QTreeWidget* tree, QListView* icons) : QObject(icons), m_tree(tree), m_icons(icons) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == m_tree) {
      if (event->type() == QEvent::Resize) m_icons->setGeometry(m_tree->rect());
      return false;
    }
    switch (event->type()) {
      case QEvent::MouseMove: {
        NoteCursorPos(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        SetCursorTarget(m_icons->viewport());
        if (CWnd* list = CWnd::FromHandle(m_tree)) list->SendMessage(WM_SETCURSOR, WPARAM(m_tree), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return false;
      }
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex row = m_icons->indexAt(mouse->position().toPoint());
        if (mouse->button() != Qt::LeftButton || !row.isValid()) return false;
        NMLISTVIEW notice{};
        notice.iItem = row.row();
        NotifyList(m_tree, notice.hdr, NM_CLICK);
        return false;
      }
      case QEvent::MouseButtonDblClick: {
        const QModelIndex row = m_icons->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (!row.isValid()) return false;
        NMLISTVIEW notice{};
        notice.iItem = row.row();
        NotifyList(m_tree, notice.hdr, NM_DBLCLK);
        return true;
      }
      case QEvent::ContextMenu: {
        const QPoint at = static_cast<QContextMenuEvent*>(event)->globalPos();
        if (CWnd* list = CWnd::FromHandle(m_tree)) list->SendMessage(WM_CONTEXTMENU, WPARAM(m_tree), MAKEPOINTLPARAM(at.x(), at.y()));
        return true;
      }
      case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex row = m_icons->indexAt(help->pos());
        if (!row.isValid() || !(m_tree->property(kExtendedStyle).toUInt() & LVS_EX_INFOTIP)) {
          QToolTip::hideText();
          return true;
        }
        WCHAR text[1024] = {};
        NMLVGETINFOTIP tip{};
        tip.pszText = text;
        tip.cchTextMax = int(std::size(text));
        tip.iItem = row.row();
        NotifyList(m_tree, tip.hdr, LVN_GETINFOTIP);
        text[std::size(text) - 1] = 0;
        if (text[0]) QToolTip::showText(help->globalPos(), QString::fromUtf16(text), m_icons->viewport(), m_icons->visualRect(row));
        else QToolTip::hideText();
        return true;
      }
      default:
        return false;
    }
  }

private:
  QTreeWidget* m_tree;
  QListView* m_icons;
};

// Tells the list's wrapper of the mouse over the icons and of the icons losing the focus. Put
// in front of the view's other watches, so that a press the wrapper takes reaches none of them.
class CIconMouseWatch : public QObject {
public:
  CIconMouseWatch(QTreeWidget* tree, QListView* icons) : QObject(icons), m_tree(tree), m_icons(icons) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    CWnd* list = CWnd::FromHandle(m_tree);
    if (!list) return false;
    switch (event->type()) {
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease: {
        if (watched != m_icons->viewport()) return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        const bool move = event->type() == QEvent::MouseMove;
        if (!move && mouse->button() != Qt::LeftButton) return false;
        const QPoint at = m_icons->viewport()->mapTo(m_tree, mouse->position().toPoint());
        const UINT message = move ? WM_MOUSEMOVE : event->type() == QEvent::MouseButtonPress ? WM_LBUTTONDOWN : WM_LBUTTONUP;
        const WPARAM keys = (mouse->buttons() & Qt::LeftButton) ? MK_LBUTTON : 0;
        return list->SendMessage(message, keys, MAKEPOINTLPARAM(at.x(), at.y())) != 0;
      }
      case QEvent::Leave:
        if (watched == m_icons->viewport()) list->SendMessage(WM_MOUSELEAVE, 0, 0);
        return false;
      case QEvent::FocusOut:
        if (watched == m_icons) list->SendMessage(WM_KILLFOCUS, 0, 0);
        return false;
      default:
        return false;
    }
  }

private:
  QTreeWidget* m_tree;
  QListView* m_icons;
};

// The icon view, telling the list of each row it painted.
class CIconListView : public QListView {
public:
  explicit CIconListView(QTreeWidget* tree) : QListView(tree), m_tree(tree) {}

protected:
  void paintEvent(QPaintEvent* event) override {
    QListView::paintEvent(event);
    CWnd* list = CWnd::FromHandle(m_tree);
    if (!list || !model()) return;
    CPainterDevice device(viewport());
    CDC dc(&device);
    const QPoint offset = viewport()->mapTo(m_tree, QPoint());
    dc.SetViewportOrg(-offset.x(), -offset.y());
    for (int row = 0; row < model()->rowCount(); ++row) {
      const QModelIndex index = model()->index(row, 0);
      const QRect cell = visualRect(index);
      if (!cell.intersects(event->rect())) continue;
      NMCUSTOMDRAW notice{};
      notice.dwDrawStage = CDDS_ITEMPOSTPAINT;
      notice.hdc = &dc;
      const QRect shown = cell.translated(offset);
      notice.rc = RECT{shown.left(), shown.top(), shown.right() + 1, shown.bottom() + 1};
      notice.dwItemSpec = DWORD_PTR(row);
      notice.uItemState = selectionModel() && selectionModel()->isSelected(index) ? LVIS_SELECTED : 0;
      notice.lItemlParam = LPARAM(index.data(kDataRole).toULongLong());
      NotifyList(m_tree, notice.hdr, NM_CUSTOMDRAW);
    }
  }

private:
  QTreeWidget* m_tree;
};

CListDelegate* DelegateOf(QTreeWidget* tree) {
  return tree ? dynamic_cast<CListDelegate*>(tree->itemDelegate()) : nullptr;
}

// Covers the tree with a view that shows its rows as icons of the normal image list.
void AddIconView(QTreeWidget* tree) {
  auto* icons = new CIconListView(tree);
  icons->setObjectName(kIconViewName);
  icons->setViewMode(QListView::IconMode);
  icons->setMovement(QListView::Static);
  icons->setResizeMode(QListView::Adjust);
  icons->setWrapping(true);
  icons->setWordWrap(true);
  icons->setUniformItemSizes(true);
  icons->setSpacing(4);
  icons->setMouseTracking(true);
  icons->setModel(tree->model());
  icons->setSelectionModel(tree->selectionModel());
  icons->setSelectionMode(tree->selectionMode());
  icons->setSelectionBehavior(QAbstractItemView::SelectRows);
  icons->setModelColumn(0);
  if (const CImageList* images = NormalImages(tree)) icons->setIconSize(QSize(images->Width(), images->Height()));
  icons->setGeometry(tree->rect());
  tree->setFocusProxy(icons);
  auto* watch = new CIconViewWatch(tree, icons);
  tree->installEventFilter(watch);
  icons->viewport()->installEventFilter(watch);
  icons->viewport()->installEventFilter(new CBeginDragWatch(tree, icons));
  auto* mouse = new CIconMouseWatch(tree, icons);
  icons->viewport()->installEventFilter(mouse);
  icons->installEventFilter(mouse);
  icons->show();
}

}  // namespace

void WatchListChecks(QTreeWidget* tree, QObject* context, const std::function<void(int, UINT, UINT)>& notice) {
  QObject::connect(tree, &QTreeWidget::itemChanged, context, [tree, notice](QTreeWidgetItem* row, int column) {
    if (column != 0 || !(row->flags() & Qt::ItemIsUserCheckable)) return;
    const bool was = row->data(0, kCheckedRole).toBool(), now = row->checkState(0) == Qt::Checked;
    if (was == now) return;
    row->setData(0, kCheckedRole, now);
    notice(tree->indexOfTopLevelItem(row), CheckImage(was), CheckImage(now));
  });
}

QTreeWidget* NewListViewWidget(DWORD style, QWidget* parent) {
  auto* tree = new QTreeWidget(parent);
  tree->setRootIsDecorated(false);
  tree->setItemsExpandable(false);
  tree->setUniformRowHeights(true);
  tree->setHeaderHidden(style & LVS_NOCOLUMNHEADER);
  tree->header()->setSectionsMovable(false);
  tree->header()->setStretchLastSection(false);
  tree->setSelectionMode(style & LVS_SINGLESEL ? QAbstractItemView::SingleSelection
                                               : QAbstractItemView::ExtendedSelection);
  tree->setItemDelegate(new CListDelegate(tree));
  tree->viewport()->installEventFilter(new CBeginDragWatch(tree, tree));
  tree->setProperty(kEditLabels, bool(style & LVS_EDITLABELS));
  tree->setEditTriggers(style & LVS_EDITLABELS ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                                               : QAbstractItemView::NoEditTriggers);
  if (!(style & LVS_REPORT) && (style & LVS_AUTOARRANGE)) AddIconView(tree);
  return tree;
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (GetSafeHwnd()) return FALSE;
  return CreateOn(NewListViewWidget(style, parent ? parent->GetSafeHwnd() : nullptr), nullptr, style, rect, id);
}

BOOL CListCtrl::SubclassDlgItem(UINT id, CWnd* parent) {
  CWnd* item = parent ? parent->GetDlgItem(int(id)) : nullptr;
  QTreeWidget* tree = item ? Tree(item->GetSafeHwnd()) : nullptr;
  if (!tree || GetSafeHwnd()) return FALSE;
  Attach(tree);
  SetDlgCtrlID(int(id));
  return TRUE;
}

int CListCtrl::InsertColumn(int column, LPCWSTR heading, int format, int width) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || column < 0) return -1;
  const int count = tree->columnCount();
  const int at = std::min(column, count);
  QTreeWidgetItem* header = tree->headerItem();
  const bool first = !tree->property(kHasColumns).toBool();
  if (!first) {
    tree->setColumnCount(count + 1);
    for (int i = count; i > at; --i) {
      header->setText(i, header->text(i - 1));
      header->setTextAlignment(i, Qt::Alignment(header->textAlignment(i - 1)));
    }
  }
  tree->setProperty(kHasColumns, true);
  header->setText(at, ListText(heading));
  header->setTextAlignment(at, Alignment(format));
  if (width >= 0) tree->setColumnWidth(at, width);
  return at;
}

HWND CListCtrl::GetHeaderHwnd() const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  return tree ? tree->header() : nullptr;
}

BOOL CListCtrl::SetColumnHeading(int column, LPCWSTR heading) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || column < 0 || column >= GetColumnCount()) return FALSE;
  tree->headerItem()->setText(column, ListText(heading));
  return TRUE;
}

CString CListCtrl::GetColumnHeading(int column) const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || column < 0 || column >= GetColumnCount()) return CString();
  return ToCString(tree->headerItem()->text(column));
}

int CListCtrl::GetColumnCount() const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  return tree && tree->property(kHasColumns).toBool() ? tree->columnCount() : 0;
}

// The icon view shows the item's own text without any column.
int CListCtrl::TextColumns() const {
  return std::max(GetColumnCount(), IconView(Tree(GetSafeHwnd())) ? 1 : 0);
}

BOOL CListCtrl::DeleteColumn(int column) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  const int count = GetColumnCount();
  if (!tree || column < 0 || column >= count) return FALSE;
  QTreeWidgetItem* header = tree->headerItem();
  for (int i = column; i + 1 < count; ++i) {
    header->setText(i, header->text(i + 1));
    header->setTextAlignment(i, Qt::Alignment(header->textAlignment(i + 1)));
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
      QTreeWidgetItem* item = tree->topLevelItem(row);
      item->setText(i, item->text(i + 1));
    }
  }
  if (count == 1) {
    // The tree keeps its one unnamed column for the next heading to take over.
    header->setText(0, QString());
    tree->setProperty(kHasColumns, false);
  } else {
    tree->setColumnCount(count - 1);
  }
  return TRUE;
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || column < 0 || column >= GetColumnCount()) return FALSE;
  if (width >= 0) {
    tree->setColumnWidth(column, width);
    return TRUE;
  }
  tree->resizeColumnToContents(column);
  if (width == LVSCW_AUTOSIZE_USEHEADER) {
    const QTreeWidgetItem* header = tree->headerItem();
    const int heading = tree->header()->fontMetrics().horizontalAdvance(header->text(column)) + 2 * kHeadingPadding;
    tree->setColumnWidth(column, std::max(tree->columnWidth(column), heading));
  }
  return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  return tree && column >= 0 && column < GetColumnCount() ? tree->columnWidth(column) : 0;
}

CImageList* CListCtrl::SetImageList(CImageList* images, int kind) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || (kind != LVSIL_SMALL && kind != LVSIL_NORMAL)) return nullptr;
  CImageList* previous = kind == LVSIL_SMALL ? SmallImages(tree) : NormalImages(tree);
  tree->setProperty(kind == LVSIL_SMALL ? kSmallImages : kNormalImages, QVariant::fromValue(static_cast<void*>(images)));
  if (images && kind == LVSIL_SMALL) tree->setIconSize(QSize(images->Width(), images->Height()));
  if (QListView* icons = IconView(tree); images && icons && kind == LVSIL_NORMAL)
    icons->setIconSize(QSize(images->Width(), images->Height()));
  RedrawItems();
  return previous;
}

CImageList* CListCtrl::GetImageList(int kind) const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree) return nullptr;
  return kind == LVSIL_SMALL ? SmallImages(tree) : kind == LVSIL_NORMAL ? NormalImages(tree) : nullptr;
}

void CListCtrl::RedrawItems() {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree) return;
  const CImageList* images = ShownImages(tree);
  for (int i = 0; i < tree->topLevelItemCount(); ++i) ShowImage(tree->topLevelItem(i), images);
}

BOOL CListCtrl::SetView(DWORD view) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || (view != LV_VIEW_ICON && view != LV_VIEW_DETAILS)) return FALSE;
  QListView* icons = IconView(tree);
  if (view == LV_VIEW_DETAILS) {
    delete icons;
  } else if (!icons) {
    AddIconView(tree);
  }
  RedrawItems();
  return TRUE;
}

BOOL CListCtrl::Arrange() {
  QListView* icons = IconView(Tree(GetSafeHwnd()));
  if (!icons) return FALSE;
  icons->doItemsLayout();
  return TRUE;
}

DWORD CListCtrl::GetView() const { return IconView(Tree(GetSafeHwnd())) ? LV_VIEW_ICON : LV_VIEW_DETAILS; }

CSize CListCtrl::SetIconSpacing(int cx, int cy) {
  QListView* icons = IconView(Tree(GetSafeHwnd()));
  if (!icons) return CSize(0, 0);
  const QSize before = icons->gridSize();
  icons->setGridSize(QSize(cx, cy));
  return CSize(before.width(), before.height());
}

int CListCtrl::InsertItem(int index, LPCWSTR text, int image) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || (GetColumnCount() == 0 && !IconView(tree)) || index < 0) return -1;
  const int at = std::min(index, tree->topLevelItemCount());
  auto* row = new QTreeWidgetItem;
  row->setText(0, ListText(text));
  row->setData(0, kImageRole, image);
  row->setData(0, kDataRole, QVariant::fromValue(quint64(0)));
  for (int column = 0; column < tree->columnCount(); ++column)
    row->setTextAlignment(column, Qt::Alignment(tree->headerItem()->textAlignment(column)));
  if (tree->property(kEditLabels).toBool()) row->setFlags(row->flags() | Qt::ItemIsEditable);
  if (tree->property(kExtendedStyle).toUInt() & LVS_EX_CHECKBOXES) ShowCheckBox(row, true);
  tree->insertTopLevelItem(at, row);
  ShowImage(row, ShownImages(tree));
  return at;
}

BOOL CListCtrl::SetItemText(int item, int column, LPCWSTR text) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QTreeWidgetItem* row = tree ? tree->topLevelItem(item) : nullptr;
  if (!row || column < 0 || column >= TextColumns()) return FALSE;
  row->setText(column, ListText(text));
  return TRUE;
}

CString CListCtrl::GetItemText(int item, int column) const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QTreeWidgetItem* row = tree ? tree->topLevelItem(item) : nullptr;
  return row && column >= 0 && column < TextColumns() ? ToCString(row->text(column)) : CString();
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QTreeWidgetItem* row = tree ? tree->topLevelItem(item) : nullptr;
  if (!row) return FALSE;
  row->setData(0, kDataRole, QVariant::fromValue(quint64(data)));
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int item) const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QTreeWidgetItem* row = tree ? tree->topLevelItem(item) : nullptr;
  return row ? DWORD_PTR(row->data(0, kDataRole).value<quint64>()) : 0;
}

int CListCtrl::GetItemImage(int item) const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QTreeWidgetItem* row = tree ? tree->topLevelItem(item) : nullptr;
  return row ? row->data(0, kImageRole).toInt() : -1;
}

BOOL CListCtrl::SetItemImage(int item, int image) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QTreeWidgetItem* row = tree ? tree->topLevelItem(item) : nullptr;
  if (!row) return FALSE;
  row->setData(0, kImageRole, image);
  ShowImage(row, ShownImages(tree));
  return TRUE;
}

int CListCtrl::GetItemCount() const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  return tree ? tree->topLevelItemCount() : 0;
}

BOOL CListCtrl::DeleteItem(int item) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QTreeWidgetItem* row = tree ? tree->topLevelItem(item) : nullptr;
  delete row;
  return row != nullptr;
}

BOOL CListCtrl::DeleteAllItems() {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree) return FALSE;
  tree->clear();
  return TRUE;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QTreeWidgetItem* row = tree ? tree->topLevelItem(item) : nullptr;
  if (!row) return FALSE;
  // The row is current before it is selected, as after a click, so that the owner's notice of the
  // selection names it.
  if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
    tree->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
  if (mask & LVIS_SELECTED) {
    // A list of single selection keeps one selected row, whoever selects it.
    if ((state & LVIS_SELECTED) && tree->selectionMode() == QAbstractItemView::SingleSelection) tree->clearSelection();
    row->setSelected(state & LVIS_SELECTED);
  }
  if (mask & LVIS_DROPHILITED) {
    row->setData(0, kDropRole, bool(state & LVIS_DROPHILITED));
    tree->viewport()->update();
  }
  return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QTreeWidgetItem* row = tree ? tree->topLevelItem(item) : nullptr;
  if (!row) return 0;
  UINT state = 0;
  if (row->isSelected()) state |= LVIS_SELECTED;
  if (row->data(0, kDropRole).toBool()) state |= LVIS_DROPHILITED;
  if (tree->currentItem() == row) state |= LVIS_FOCUSED;
  return state & mask;
}

int CListCtrl::GetNextItem(int start, UINT flags) const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree) return -1;
  for (int i = std::max(start + 1, 0); i < tree->topLevelItemCount(); ++i) {
    if (!(flags & LVNI_SELECTED) || tree->topLevelItem(i)->isSelected()) return i;
  }
  return -1;
}

BOOL CListCtrl::EnsureVisible(int item, BOOL) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QTreeWidgetItem* row = tree ? tree->topLevelItem(item) : nullptr;
  if (!row) return FALSE;
  if (QListView* icons = IconView(tree)) icons->scrollTo(tree->indexFromItem(row, 0));
  else tree->scrollToItem(row);
  return TRUE;
}

BOOL CListCtrl::EnsureColumnVisible(int column) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || column < 0 || column >= tree->columnCount()) return FALSE;
  QScrollBar* bar = tree->horizontalScrollBar();
  const int left = tree->header()->sectionViewportPosition(column);
  const int beyond = left + tree->header()->sectionSize(column) - tree->viewport()->width();
  if (left < 0) bar->setValue(bar->value() + left);
  else if (beyond > 0) bar->setValue(bar->value() + std::min(beyond, left));
  return TRUE;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || !compare) return FALSE;
  std::vector<QTreeWidgetItem*> rows;
  while (tree->topLevelItemCount() > 0) rows.push_back(tree->takeTopLevelItem(0));
  const auto dataOf = [](const QTreeWidgetItem* row) { return LPARAM(row->data(0, kDataRole).value<quint64>()); };
  std::stable_sort(rows.begin(), rows.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    return compare(dataOf(a), dataOf(b), LPARAM(data)) < 0;
  });
  for (QTreeWidgetItem* row : rows) tree->addTopLevelItem(row);
  return TRUE;
}

BOOL CListCtrl::GetItemRect(int item, RECT* rect, UINT code) const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QTreeWidgetItem* row = tree ? tree->topLevelItem(item) : nullptr;
  if (!row || !rect) return FALSE;
  if (QListView* icons = IconView(tree)) {
    QRect cell = icons->visualRect(tree->indexFromItem(row, 0));
    cell.moveTopLeft(icons->viewport()->mapTo(tree, cell.topLeft()));
    *rect = RECT{cell.left(), cell.top(), cell.left() + cell.width(), cell.top() + cell.height()};
    return TRUE;
  }
  QRect area = tree->visualItemRect(row);
  if (code == LVIR_LABEL) area = tree->visualRect(tree->indexFromItem(row, 0));
  else area.setRight(tree->viewport()->width() - 1);
  area.moveTopLeft(tree->viewport()->mapTo(tree, area.topLeft()));
  *rect = RECT{area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
  return TRUE;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (QListView* icons = IconView(tree)) {
    const QModelIndex row = icons->indexAt(icons->viewport()->mapFrom(tree, QPoint(point.x, point.y)));
    if (flags) *flags = row.isValid() ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
    return row.isValid() ? row.row() : -1;
  }
  QTreeWidgetItem* row = tree ? tree->itemAt(tree->viewport()->mapFrom(tree, QPoint(point.x, point.y))) : nullptr;
  if (flags) *flags = row ? LVHT_ONITEMLABEL : LVHT_NOWHERE;
  return row ? tree->indexOfTopLevelItem(row) : -1;
}

BOOL CListCtrl::GetSubItemRect(int item, int column, int, CRect& rect) const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QTreeWidgetItem* row = tree && !IconView(tree) ? tree->topLevelItem(item) : nullptr;
  if (!row || column < 0 || column >= tree->columnCount()) return FALSE;
  QRect cell = tree->visualRect(tree->indexFromItem(row, column));
  cell.moveTopLeft(tree->viewport()->mapTo(tree, cell.topLeft()));
  rect = CRect(cell.left(), cell.top(), cell.left() + cell.width(), cell.top() + cell.height());
  return TRUE;
}

int CListCtrl::SubItemHitTest(CPoint point, int* column) const {
  if (column) *column = -1;
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || IconView(tree)) return -1;
  const QModelIndex cell = tree->indexAt(tree->viewport()->mapFrom(tree, QPoint(point.x, point.y)));
  if (!cell.isValid() || cell.parent().isValid()) return -1;
  if (column) *column = cell.column();
  return cell.row();
}

void CListCtrl::SetSingleSelection(BOOL single) {
  if (QTreeWidget* tree = Tree(GetSafeHwnd()))
    tree->setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

DWORD CListCtrl::GetExtendedStyle() const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  return tree ? tree->property(kExtendedStyle).toUInt() : 0;
}

DWORD CListCtrl::SetExtendedStyle(DWORD style) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree) return 0;
  const DWORD before = GetExtendedStyle();
  tree->setProperty(kExtendedStyle, uint(style));
  if ((before ^ style) & LVS_EX_CHECKBOXES)
    for (int row = 0; row < tree->topLevelItemCount(); ++row) ShowCheckBox(tree->topLevelItem(row), style & LVS_EX_CHECKBOXES);
  if (!(style & LVS_EX_INFOTIP)) QToolTip::hideText();
  // Rows are always selected whole here; the flag is kept for the callers that ask.
  tree->viewport()->update();
  return before;
}

BOOL CListCtrl::SetColumnOrderArray(int count, const int* order) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || !order || count != GetColumnCount()) return FALSE;
  for (int place = 0; place < count; ++place) {
    if (order[place] < 0 || order[place] >= count) return FALSE;
    tree->header()->moveSection(tree->header()->visualIndex(order[place]), place);
  }
  return TRUE;
}

void CListCtrl::SetCellWeight(CellWeight weight) {
  if (CListDelegate* delegate = DelegateOf(Tree(GetSafeHwnd()))) {
    delegate->weight = std::move(weight);
    Tree(GetSafeHwnd())->viewport()->update();
  }
}

BOOL CListCtrl::SetCheck(int item, BOOL checked) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QTreeWidgetItem* row = tree ? tree->topLevelItem(item) : nullptr;
  if (!row || !(row->flags() & Qt::ItemIsUserCheckable)) return FALSE;
  row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  return TRUE;
}

BOOL CListCtrl::GetCheck(int item) const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QTreeWidgetItem* row = tree ? tree->topLevelItem(item) : nullptr;
  return row && (row->flags() & Qt::ItemIsUserCheckable) && row->checkState(0) == Qt::Checked;
}

BOOL CListCtrl::EditLabel(int item) {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  QTreeWidgetItem* row = tree ? tree->topLevelItem(item) : nullptr;
  if (!row || !(row->flags() & Qt::ItemIsEditable)) return FALSE;
  tree->editItem(row, 0);
  return TRUE;
}

void CListCtrl::SetRowTextColour(RowTextColour colour) {
  if (CListDelegate* delegate = DelegateOf(Tree(GetSafeHwnd()))) {
    delegate->textColour = std::move(colour);
    Tree(GetSafeHwnd())->viewport()->update();
  }
}

COLORREF CListCtrl::GetRowTextColour(int item) const {
  CListDelegate* delegate = DelegateOf(Tree(GetSafeHwnd()));
  return delegate && delegate->textColour ? delegate->textColour(item) : CLR_DEFAULT;
}

int CListCtrl::GetCellWeight(int item, int column) const {
  CListDelegate* delegate = DelegateOf(Tree(GetSafeHwnd()));
  return delegate && delegate->weight ? delegate->weight(item, column) : 400;
}

QImage CListCtrl::GrabClient(const RECT& rect) const {
  QTreeWidget* tree = Tree(GetSafeHwnd());
  if (!tree || rect.right <= rect.left || rect.bottom <= rect.top) return QImage();
  return tree->grab(QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top)).toImage();
}

CImageList* CListCtrl::CreateDragImage(int item, POINT* topLeft) const {
  RECT bounds{};
  if (!GetItemRect(item, &bounds, LVIR_BOUNDS)) return nullptr;
  const QImage picture = GrabClient(bounds);
  if (picture.isNull()) return nullptr;
  auto* images = new CImageList;
  images->Create(picture.width(), picture.height(), ILC_COLOR32 | ILC_MASK, 1, 0);
  CBitmap bitmap;
  bitmap.CreateFromPixels(picture);
  images->Add(&bitmap, CLR_NONE);
  if (topLeft) *topLeft = POINT{bounds.left, bounds.top};
  return images;
}
