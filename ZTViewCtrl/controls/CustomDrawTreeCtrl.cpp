#include "ZTViewCtrl/CustomDrawTreeCtrl.h"

#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "controls/CustomDrawSupport.h"
#include "platform/ui/QtFont.h"


// Paints each item through the tree's questions.
class CCustomDrawTreeDelegate : public QStyledItemDelegate {
public:
  CCustomDrawTreeDelegate(CCustomDrawTreeCtrl& tree, QTreeWidget* widget) : m_tree(tree), m_widget(widget) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QTreeWidgetItem* row = m_widget->itemFromIndex(index);
    if (!row || !m_tree.IsNotifyItemDraw()) return QStyledItemDelegate::paint(painter, option, index);
    const auto item = reinterpret_cast<HTREEITEM>(row);
    const UINT state = option.state & QStyle::State_Selected ? 0x2 : 0;
    const LPARAM data = LPARAM(m_tree.GetItemData(item));
    CustomDraw::CPlaceDrawing drawing(CustomDraw::ToCRect(option.rect));
    QStyleOptionViewItem look = option;
    const COLORREF text = m_tree.FgColorForItem(item, state, data), background = m_tree.BkColorForItem(item, state, data);
    if (text != CLR_DEFAULT) look.palette.setColor(QPalette::Text, CustomDraw::ToQColor(text));
    if (background != CLR_DEFAULT) look.backgroundBrush = CustomDraw::ToQColor(background);
    if (CFont* font = m_tree.FontForItem(item, state, data)) look.font = QFontFromLogFont(font->LogFont());
    const bool post = m_tree.IsNotifyItemPostPaint(item, state, data);
    const bool skip = m_tree.IsItemDraw(item, state, data) && m_tree.OnItemDraw(drawing.DC(), item, state, data);
    if (!skip) QStyledItemDelegate::paint(painter, look, index);
    if (post && m_tree.IsItemPostDraw()) m_tree.OnItemPostDraw(drawing.DC(), item, state, data);
    drawing.LayOver(*painter);
  }

  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    const QBrush background = option->backgroundBrush;
    const QPalette palette = option->palette;
    const QFont font = option->font;
    QStyledItemDelegate::initStyleOption(option, index);
    if (background.style() != Qt::NoBrush) option->backgroundBrush = background;
    option->palette = palette;
    option->font = font;
  }

private:
  CCustomDrawTreeCtrl& m_tree;
  QTreeWidget* m_widget;
};

CCustomDrawTreeCtrl::CCustomDrawTreeCtrl() = default;

CCustomDrawTreeCtrl::~CCustomDrawTreeCtrl() {
  if (auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd())) {
    tree->setItemDelegate(nullptr);
    tree->viewport()->removeEventFilter(m_filter.get());
  }
}

BOOL CCustomDrawTreeCtrl::SubclassDlgItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  auto* tree = item ? qobject_cast<QTreeWidget*>(item->GetSafeHwnd()) : nullptr;
  if (!tree) return FALSE;
  Attach(tree);
  SetDlgCtrlID(id);
  m_delegate = std::make_unique<CCustomDrawTreeDelegate>(*this, tree);
  tree->setItemDelegate(m_delegate.get());
  m_filter = std::make_unique<CustomDraw::CControlDrawFilter>(
      [this] { return IsDraw(); }, [this](CDC* dc, const CRect& place) { return OnDraw(dc, place); });
  tree->viewport()->installEventFilter(m_filter.get());
  return TRUE;
}

CCustomDrawListCtrl::CellLook CCustomDrawTreeCtrl::GetItemLook(HTREEITEM item) {
  if (!IsNotifyItemDraw()) return {};
  const LPARAM data = LPARAM(GetItemData(item));
  return {FgColorForItem(item, 0, data), BkColorForItem(item, 0, data), FontForItem(item, 0, data)};
}

CFont* CCustomUnicodeTreeCtrl::FontForItem(HTREEITEM item, UINT, LPARAM) {
  auto found = m_items.find(item);
  if (found == m_items.end()) found = m_items.emplace(item, m_fonts.CodePageOf(GetItemText(item))).first;
  return found->second < 0 ? nullptr : m_fonts.FontOf(found->second);
}

const int* CCustomUnicodeTreeCtrl::RememberedCodePage(HTREEITEM item) const {
  const auto found = m_items.find(item);
  return found == m_items.end() ? nullptr : &found->second;
}
