#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>

#include "ZTChart/elements/chart/CZTSelection.h"
#include "ZTChart/elements/chart/CZTViewUpdator.h"
#include "ZTChart/editors/EditValidators.h"
#include "ZTChart/elements/content/CComparer.h"
#include "VLZtxx/records/CAmountStyle.h"
#include "VLZtxx/records/CMoneyStyle.h"
#include "VLZtxx/records/CFieldDefStyle.h"
#include "VLZtxx/records/CFieldValStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/text/LinkOpener.h"
#include "platform/ResModule.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/QtFont.h"
#include "vlx/XVariant.h"
#include "ZTChart/view/CZTView.h"
#include "ZTViewCtrl/TreeFrame.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Keyboard.h"
#include "ZTViewCtrl/ITreePanelEdit.h"
#include "view/PagesPreview.h"
#include "view/PrintPreview.h"
#include "vlx/XBacking.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"
#include "vlx/XChReports.h"
#include "vlx/XData.h"
#include "vlx/XIterator.h"
#include "vlx/XProject.h"
#include "vlx/XProperty.h"

namespace {

constexpr DWORD_PTR kLabelData = DWORD_PTR(-1);
constexpr const char16_t* kCoManager = u"Co-Manager";
constexpr const char16_t* kEmptyCell = u"      ";
constexpr int kCellTextLimit = 2047;
constexpr LONG kFallbackSchemas[][2] = {{0x0702, 0x10702}, {0x0601, 0x10601}, {0x0101, 0x10101}};

constexpr int kMaxDepth = 4096;

bool IsShownKind(LONG kind) { return kind >= 2 && kind <= 4; }

// The root box (kind 5) of each sub-chart of a chart.
using CSubchartRoots = std::map<XChSubChart*, XPtr<XChPosition>>;

void CollectRoot(XChPosition* position, void* context) {
  if (position->GetKind() != 5) return;
  XPtr<XChSubChart> subChart;
  if (position->GetSubChart(&subChart) && subChart)
    static_cast<CSubchartRoots*>(context)->emplace(subChart.get(), XPtr<XChPosition>(position));
}

CSubchartRoots RootsOf(XChart* chart) {
  CSubchartRoots roots;
  if (chart) chart->ForEachBox(CollectRoot, &roots, false, false);
  return roots;
}

// What the box stands for: the box of the same record at the top of the sub-chart opened at it.
XPtr<XChPosition> StandsFor(XChPosition* position, const CSubchartRoots& roots) {
  XPtr<XChSubChart> subChart;
  XPtr<XChPosition> top;
  if (!position->GetOpenedSubChart(&subChart, &top)) return {};
  if (top && top.get() != position && top->GetKind() != 5) return top;
  // The sub-chart's root box holds the box of the same record.
  XChPosition* root = top && top->GetKind() == 5 ? top.get() : nullptr;
  if (!root) {
    const auto found = roots.find(subChart.get());
    if (found == roots.end()) return {};
    root = found->second.get();
  }
  XPtr<XIterator> children;
  root->EnumChildren(&children);
  XPtr<vlx::XObj> child;
  for (bool more = children && children->Restart(); more && children->GetNext(&child); child = nullptr)
    if (auto* box = dynamic_cast<XChPosition*>(child.get()); box && box != position && box->GetId() == position->GetId())
      return XPtr<XChPosition>(box);
  return {};
}

// Line breaks as pairs or alone become blanks.
CString OneLine(CString text) {
  text.Replace(u"\r\n", u" ");
  text.Replace(u"\r", u" ");
  text.Replace(u"\n", u" ");
  return text;
}

CString CellText(XChPosition* position, LONG fieldDefId) {
  XPtr<XChField> field;
  if (!position->GetField(fieldDefId, &field) || !field) return {};
  return OneLine(GetFieldDisplayText(field.get()));
}

XChPosition* TopOf(XChart* chart, const CSubchartRoots& roots) {
  XPtr<XChSubChart> main;
  if (!chart || !chart->GetMainSubChart(&main) || !main) return nullptr;
  const auto root = roots.find(main.get());
  return root == roots.end() ? nullptr : root->second.get();
}

// The children of a box after its assistants, and its assistants.
template <class Visit>
void ForEachAssistant(XChPosition* position, Visit visit) {
  LONG assistants = 0;
  position->GetChildCount(&assistants);
  for (LONG i = 0; i < assistants; ++i) {
    XPtr<XChPosition> assistant;
    if (position->GetAssistant(i, &assistant) >= 0 && assistant) visit(assistant.get());
  }
}

template <class Visit>
void ForEachChild(XChPosition* position, Visit visit) {
  LONG assistants = 0;
  const LONG count = position->GetChildCount(&assistants);
  for (LONG i = 0; i < count; ++i) {
    XPtr<XChPosition> child;
    if (position->GetChild(i, &child) >= 0 && child) visit(child.get());
  }
}

// The depth of the rows the enumeration makes below a box at `level` (0 above the top).
int LevelsBelow(XChPosition* position, int level, const CSubchartRoots& roots, int guard) {
  if (!position || guard > kMaxDepth) return level;
  if (IsShownKind(position->GetKind())) ++level;
  int deepest = level;
  XPtr<XChPosition> other = StandsFor(position, roots);
  XChPosition* source = other ? other.get() : position;
  const auto below = [&](XChPosition* child) { deepest = std::max(deepest, LevelsBelow(child, level, roots, guard + 1)); };
  ForEachAssistant(source, below);
  ForEachChild(source, below);
  return deepest;
}

}  // namespace

namespace {

constexpr LONG kCalculatedSchema = 0x10000, kPercentSchema = 0x20B03;
constexpr UINT IDS_UNABLE_TO_OPEN_LINK = 12340;
const QColor kFocusFrame(128, 128, 128);

QColor ToQColor(COLORREF color) { return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF)); }

Qt::Alignment AlignmentOf(int format) {
  if (format == TLCFMT_RIGHT) return Qt::AlignRight;
  if (format == TLCFMT_CENTER) return Qt::AlignHCenter;
  return Qt::AlignLeft;
}
constexpr const char16_t* kNotValid = u"The entry is not valid.";

XPtr<XChFieldDef> FieldDefOf(XChField* field) {
  XPtr<XChFieldDef> fieldDef;
  if (field) field->GetFieldDef(&fieldDef);
  return fieldDef;
}

XIFHolder* HostOf(XChField* field) {
  XPtr<XChPosition> box;
  if (!field || !field->GetBox(&box) || !box) return nullptr;
  XPtr<XChart> chart;
  box->GetChart(&chart);
  auto* object = dynamic_cast<XObject*>(chart.get());
  XProject* project = object ? object->GetProject() : nullptr;
  return project ? project->GetIFHolder() : nullptr;
}

CMoneyStyle MoneyStyleOf(XChFieldDef* fieldDef) {
  CMoneyStyle style(CMoneyStyle::kAllMembers);
  fieldDef->GetMoneyStyle(style);
  if (LONG(fieldDef->GetSchema()) == kPercentSchema) style.SetCurrencySymbol(u"%");
  return style;
}

// The cell editor: asks the view before it opens, hands the text over as it closes, and moves on
// with Tab and Enter.
class CCellDelegate : public QStyledItemDelegate {
public:
  CCellDelegate(CTreeView& view, QTreeWidget* tree) : QStyledItemDelegate(tree), m_view(view), m_tree(tree) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    HTREEITEM item = reinterpret_cast<HTREEITEM>(m_tree->itemFromIndex(index));
    if (!m_view.CanEditCell(item, index.column())) return nullptr;
    auto* editor = new QLineEdit(parent);
    XPtr<XChField> field = m_view.CellField(item, index.column());
    editor->setText(QString::fromStdU16String(m_view.FormatValueString(field.get()).str()));
    editor->setFrame(false);
    editor->installEventFilter(const_cast<CCellDelegate*>(this));
    m_item = item;
    m_column = index.column();
    return editor;
  }
  void setEditorData(QWidget*, const QModelIndex&) const override {}

  // Each column's font, colour and alignment on white; a selected cell's text is white.
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const int column = index.column();
    const CString text = CString(reinterpret_cast<const WCHAR*>(option->text.utf16()), int(option->text.size()));
    if (!CString(text).Trim().IsEmpty()) option->font = QFontFromLogFont(m_view.ColumnFont(column, false));
    option->displayAlignment = AlignmentOf(m_view.ColumnFormat(column)) | Qt::AlignVCenter;
    option->palette.setColor(QPalette::Text, ToQColor(m_view.ColumnColor(column)));
    option->palette.setColor(QPalette::HighlightedText, Qt::white);
    if (!(option->state & QStyle::State_Selected)) option->backgroundBrush = QBrush(Qt::white);
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (m_view.IsPaintSuppressed()) return;
    QStyledItemDelegate::paint(painter, option, index);
    // The focused row of the focused tree has a grey frame, and so has its first cell.
    if (!m_tree->hasFocus() || m_tree->currentIndex().row() != index.row() ||
        m_tree->currentIndex().parent() != index.parent())
      return;
    painter->save();
    painter->setPen(kFocusFrame);
    const QRect cell = option.rect.adjusted(0, 0, -1, -1);
    painter->drawLine(cell.topLeft(), cell.topRight());
    painter->drawLine(cell.bottomLeft(), cell.bottomRight());
    if (index.column() == 0) painter->drawRect(cell);
    if (index.column() == m_tree->columnCount() - 1) painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->restore();
  }
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
    QRect rect = option.rect;
    const int wanted = editor->fontMetrics().horizontalAdvance(qobject_cast<QLineEdit*>(editor)->text()) + 10;
    if (rect.width() < wanted) rect.setWidth(wanted);
    editor->setGeometry(rect);
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !m_item) return;
    const HTREEITEM item = m_item;
    m_item = nullptr;
    m_view.EndCellEdit(item, m_column, CString(reinterpret_cast<const WCHAR*>(line->text().utf16()), int(line->text().size())));
  }
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    m_item = nullptr;
    m_view.OnDeActivateEditor(nullptr);
    QStyledItemDelegate::destroyEditor(editor, index);
  }

protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor || event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(object, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (key->key() == Qt::Key_Escape) {
      m_item = nullptr;
      Q_EMIT closeEditor(editor, NoHint);
      return true;
    }
    if (!tab && !enter) return QStyledItemDelegate::eventFilter(object, event);
    const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    const std::pair<HTREEITEM, int> target = m_view.NextCell(m_item, m_column, tab, back);
    const HTREEITEM next = target.first;
    const int column = target.second;
    // The key ends the edit as Enter would, then the next cell opens.
    Q_EMIT commitData(editor);
    Q_EMIT closeEditor(editor, NoHint);
    if (next && column >= 0) {
      CTreeView* view = &m_view;
      QTimer::singleShot(0, m_tree, [view, next, column] { view->EditCell(next, column); });
    }
    return true;
  }

private:
  CTreeView& m_view;
  QTreeWidget* m_tree;
  mutable HTREEITEM m_item = nullptr;
  mutable int m_column = 0;
};

// A press and a move by the drag distance start the drag of the selected rows.
class CDragWatcher : public QObject {
public:
  CDragWatcher(CTreeView& view, QTreeWidget* tree) : QObject(tree), m_view(view), m_tree(tree) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      m_pressed = mouse->button() == Qt::LeftButton && m_tree->itemAt(mouse->position().toPoint());
      m_at = mouse->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease) {
      m_pressed = false;
    } else if (event->type() == QEvent::MouseMove && m_pressed) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!(mouse->buttons() & Qt::LeftButton)) {
        m_pressed = false;
      } else if ((mouse->position().toPoint() - m_at).manhattanLength() >= QApplication::startDragDistance()) {
        m_pressed = false;
        m_view.OnBeginDrag(CPoint(m_at.x(), m_at.y()));
        return true;
      }
    }
    return false;
  }

private:
  CTreeView& m_view;
  QTreeWidget* m_tree;
  QPoint m_at;
  bool m_pressed = false;
};

// The pointer over a link shows the hand; a left click on one opens it.
class CLinkWatcher : public QObject {
public:
  CLinkWatcher(CTreeView& view, QObject* parent) : QObject(parent), m_view(view) {}

protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* viewport = qobject_cast<QWidget*>(object);
    if (!viewport) return false;
    if (event->type() == QEvent::MouseMove) {
      const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
      const bool over = m_view.followLink(CPoint(at.x(), at.y()), false);
      if (over) viewport->setCursor(Qt::PointingHandCursor);
      else viewport->unsetCursor();
    } else if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint at = mouse->position().toPoint();
      if (mouse->button() == Qt::LeftButton && m_view.RestrictedMode() != 1) m_view.followLink(CPoint(at.x(), at.y()), true);
    }
    return false;
  }

private:
  CTreeView& m_view;
};

}  // namespace

BEGIN_MESSAGE_MAP(CTreeView, CTreeListCtrl)
ON_MESSAGE(CTreeView::WM_UPDATE_STATE, OnUpdateState)
END_MESSAGE_MAP()

CTreeView::CTreeView(XChartApp* app) : m_pApp(app) {}

CTreeView::~CTreeView() {
  if (m_pDropTarget) m_pDropTarget->Revoke();
  if (m_pApp && m_pApp->getIPrintFromPreviewOwner() == this) m_pApp->setIPrintFromPreviewOwner(nullptr);
}

std::unique_ptr<CTreeView> CTreeView::doCrtCreate(XChartApp* app, CWnd* parent, const RECT& rect) {
  auto view = std::make_unique<CTreeView>(app);
  DWORD style = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
  if (!view->Create(style, rect, parent, IDC_TREE)) return nullptr;
  auto* tree = qobject_cast<QTreeWidget*>(view->GetSafeHwnd());
  tree->setItemDelegate(new CCellDelegate(*view, tree));
  CTreeView* shown = view.get();
  tree->viewport()->setMouseTracking(true);
  tree->viewport()->installEventFilter(new CLinkWatcher(*view, tree));
  tree->viewport()->installEventFilter(new CDragWatcher(*view, tree));
  // Rows take drops but in the restricted mode.
  if (view->RestrictedMode() == 0) {
    view->m_pDropTarget = std::make_unique<CTreeViewDropTarget>(*view);
    view->m_pDropTarget->Register(view.get());
  }
  QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [shown](QTreeWidgetItem* item, int column) {
    if (shown->RestrictedMode() == 0) shown->EditCell(reinterpret_cast<HTREEITEM>(item), column);
  });
  return view;
}

UINT CTreeView::getClipboardFormat() {
  static const UINT format = RegisterClipboardFormat(u"CXOrgTreeView format");
  return format;
}

int CTreeView::RestrictedMode() const {
  XBacking* backing = m_pApp ? m_pApp->getBacking() : nullptr;
  return backing ? int(backing->GetAppKind()) : 0;
}

XChPosition* CTreeView::GetPositionByID(long id) const {
  const auto found = m_items.find(LONG(id));
  return found == m_items.end() ? nullptr : GetTreeItemPosition(found->second);
}

XChPosition* CTreeView::GetTreeItemPosition(HTREEITEM item) const {
  if (!item) return nullptr;
  const DWORD_PTR data = GetItemData(item);
  return data == kLabelData ? nullptr : reinterpret_cast<XChPosition*>(data);
}

HTREEITEM CTreeView::GetItemOfPosition(XChPosition* position) const {
  if (!position) return nullptr;
  const auto found = m_items.find(position->GetId());
  return found == m_items.end() ? nullptr : found->second;
}

bool CTreeView::getSelectedPosition(CXPositionList& positions) const {
  bool added = false;
  for (HTREEITEM item : GetSelectedItems())
    if (XChPosition* position = GetTreeItemPosition(item)) positions.AddItemRef(position), added = true;
  return added;
}

int CTreeView::GetFieldDefOfColumn(int column) const {
  const auto found = m_columnFieldDefs.find(column);
  return found == m_columnFieldDefs.end() ? -1 : int(found->second);
}

int CTreeView::GetLevelOfItem(HTREEITEM item) const {
  if (!GetTreeItemPosition(item)) return 0;
  int level = 1;
  for (HTREEITEM up = GetParentItem(item); up; up = GetParentItem(up))
    if (GetTreeItemPosition(up)) ++level;
  return level;
}

int CTreeView::CountLevels(XChart* chart) {
  const CSubchartRoots roots = RootsOf(chart);
  XChPosition* top = TopOf(chart, roots);
  return top ? LevelsBelow(top, 0, roots, 0) : 0;
}

// Building ------------------------------------------------------------------------------------

void CTreeView::doUpdateChart(XChart* chart) {
  if (chart == m_chart.get()) return;
  m_chart = XPtr<XChart>(chart);
  if (chart) m_depth = m_collapseLevel = CountLevels(chart);
  if (m_pFrame && chart) {
    if (CComboBox* box = m_pFrame->getCmbLevel()) box->SetCurSel(-1);
    m_pFrame->updateLevelCmb();
  }
  doUpdateTree();
  ExpandAllItems();
}

void CTreeView::doUpdateTree() {
  if (m_bSynchronizing || !GetSafeHwnd()) return;
  m_bPaintSuppressed = true;
  SetRedraw(FALSE);
  DeleteAllColumns();
  m_exportText.Empty();
  m_columnFieldDefs.clear();
  m_cellFonts.clear();
  m_headerFonts.clear();
  m_cellFormats.clear();
  m_headerFormats.clear();
  m_cellColors.clear();
  m_headerColors.clear();
  m_items.clear();
  m_coManagerItems.clear();
  m_shown.clear();
  m_depth = -1;
  if (m_chart) {
    m_depth = CountLevels(m_chart.get());
    if (m_collapseLevel < 0) m_collapseLevel = m_depth;
    doUpdateColumn();
    m_roots = RootsOf(m_chart.get());
    if (XChPosition* top = TopOf(m_chart.get(), m_roots)) EnumeratePosition(top, TVI_ROOT);
    m_roots.clear();
    if (m_pFrame) m_pFrame->updateLevelCmb();
  }
  CZTView* view = m_pApp ? m_pApp->getActiveView() : nullptr;
  CZTSelection* selection = view ? view->GetSelection() : nullptr;
  XPtr<vlx::XObj> first;
  if (selection && !selection->IsEmpty() && selection->Restart()) selection->GetNext(&first);
  if (auto* position = dynamic_cast<XChPosition*>(first.get()); position && GetItemOfPosition(position))
    OnSynchronizeSelection(GetItemOfPosition(position));
  else
    DeselectAll();
  m_bPaintSuppressed = false;
  SetRedraw(TRUE);
}

XChIndex* CTreeView::TreeDirectory(XPtr<XChIndex>& held) const {
  XProject* project = nullptr;
  if (auto* object = dynamic_cast<XObject*>(m_chart.get())) project = object->GetProject();
  if (!project) return nullptr;
  if (!project->GetSecondBuiltInIndex(&held, false) || !held) project->GetSecondBuiltInIndex(&held, true);
  return held.get();
}

void CTreeView::doUpdateColumn() {
  m_headerHeight = kHeaderHeight;
  if (!m_chart) return;
  XPtr<XChIndex> held;
  XChIndex* directory = TreeDirectory(held);
  XProject* project = dynamic_cast<XObject*>(m_chart.get())->GetProject();
  const auto items = [&] {
    std::vector<XPtr<XChIndexItem>> found;
    XPtr<XIterator> list;
    if (directory) directory->EnumItems(&list);
    XPtr<vlx::XObj> entry;
    for (bool more = list && list->Restart(); more && list->GetNext(&entry); entry = nullptr)
      if (auto* item = dynamic_cast<XChIndexItem*>(entry.get())) found.emplace_back(item);
    return found;
  };
  std::vector<XPtr<XChIndexItem>> entries = items();
  if (entries.empty() && m_pTreeEdit && directory) {
    m_pTreeEdit->createDefaultTreeSettings(project, directory->GetId());
    entries = items();
  }
  for (const XPtr<XChIndexItem>& entry : entries) {
    const LONG id = entry->GetId();
    XPtr<XChFieldDef> fieldDef;
    if (!project->GetFieldDef(id, &fieldDef) || !fieldDef || fieldDef->GetType() == eftPicture) continue;
    const int column = GetColumnCount();
    auto* named = dynamic_cast<XObject*>(entry.get());
    const CString caption = named ? named->GetName() : CString();
    InsertColumn(column, caption.GetString(), TLCFMT_LEFT, column == 0 ? kFirstColumnWidth : kColumnWidth,
                 column == 0 ? kFirstColumnMin : kColumnMin);
    m_columnFieldDefs[column] = id;
    TakeColumnStyle(column, entry.get(), XP_TEXT, false);
    TakeColumnStyle(column, entry.get(), XP_LABEL_TEXT, true);
    FormatHeader(column);
    m_exportText += caption;
    m_exportText += u"\t";
  }
  if (entries.empty()) doInitializeViewWithoutIndexItem();
  m_headerHeight += 2;
  m_exportText += u"\r\n";
}

void CTreeView::TakeColumnStyle(int column, XChIndexItem* item, EXProperty kind, bool header) {
  auto* proped = dynamic_cast<XProped*>(item);
  XPtr<XProperty> property;
  if (!proped || !XCreateProp(&property, kind) || !property || !proped->GetProp(0, property.get())) return;
  const auto* style = dynamic_cast<const CTextStyle*>(property.get());
  if (!style) return;
  const LONG members = property->GetMembers();
  LOGFONT face = ColumnFont(column, header);
  if ((members & CTextStyle::M_FACE_NAME) && style->font.lfFaceName[0]) SetFixedText(face.lfFaceName, style->font.lfFaceName);
  if ((members & CTextStyle::M_HEIGHT) && style->font.lfHeight) face.lfHeight = FontHeight(std::abs(int(style->font.lfHeight)));
  if (members & CTextStyle::M_WEIGHT) face.lfWeight = style->font.lfWeight;
  if (members & CTextStyle::M_ITALIC) face.lfItalic = style->font.lfItalic;
  if (members & CTextStyle::M_UNDERLINE) face.lfUnderline = style->font.lfUnderline;
  if (members & CTextStyle::M_STRIKE_OUT) face.lfStrikeOut = style->font.lfStrikeOut;
  (header ? m_headerFonts : m_cellFonts)[column] = face;
  if (members & CTextStyle::M_COLOR) (header ? m_headerColors : m_cellColors)[column] = style->color;
  if (members & CTextStyle::M_ALIGN) {
    // 4 leaves the column as it was.
    const int bits = style->align & 0x06;
    std::map<int, int>& formats = header ? m_headerFormats : m_cellFormats;
    if (bits == 0) formats[column] = TLCFMT_LEFT;
    else if (bits == 2) formats[column] = TLCFMT_RIGHT;
    else if (bits == 6) formats[column] = TLCFMT_CENTER;
  }
  if (!header && m_cellFormats.count(column)) SetColumnFormat(column, m_cellFormats[column]);
}

int CTreeView::FontHeight(int points) const {
  const auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  const int dpi = tree && tree->logicalDpiY() > 0 ? tree->logicalDpiY() : 96;
  return -int(std::lround(double(points) * dpi / 72.0));
}

void CTreeView::FormatHeader(int column) {
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  QTreeWidgetItem* header = tree ? tree->headerItem() : nullptr;
  if (!header) return;
  const QFont font = QFontFromLogFont(ColumnFont(column, true));
  header->setFont(column, font);
  if (const auto color = m_headerColors.find(column); color != m_headerColors.end()) header->setForeground(column, ToQColor(color->second));
  const auto format = m_headerFormats.find(column);
  const int align = format == m_headerFormats.end() ? TLCFMT_LEFT : format->second;
  header->setTextAlignment(column, AlignmentOf(align) | Qt::AlignVCenter);
  m_headerHeight = std::max(m_headerHeight, QFontMetrics(font).height());
}

void CTreeView::doInitializeViewWithoutIndexItem() {
  XProject* project = m_chart ? dynamic_cast<XObject*>(m_chart.get())->GetProject() : nullptr;
  if (!project) return;
  std::vector<XPtr<XChFieldDef>> fieldDefs;
  XPtr<XIterator> list;
  project->EnumFieldDefs(&list);
  XPtr<vlx::XObj> entry;
  for (bool more = list && list->Restart(); more && list->GetNext(&entry); entry = nullptr)
    if (auto* fieldDef = dynamic_cast<XChFieldDef*>(entry.get())) fieldDefs.emplace_back(fieldDef);
  for (const auto& schemas : kFallbackSchemas) {
    const auto found = std::ranges::find_if(fieldDefs, [&](const XPtr<XChFieldDef>& fieldDef) {
      const LONG schema = LONG(fieldDef->GetSchema());
      return schema == schemas[0] || schema == schemas[1];
    });
    if (found == fieldDefs.end()) continue;
    const CString caption = dynamic_cast<XObject*>(found->get()) ? dynamic_cast<XObject*>(found->get())->GetName() : CString();
    InsertColumn(0, caption.GetString(), TLCFMT_LEFT, kFirstColumnWidth, kFirstColumnMin);
    m_columnFieldDefs[0] = (*found)->GetId();
    LOGFONT face{};
    face.lfHeight = FontHeight(8);
    face.lfWeight = FW_NORMAL;
    face.lfOutPrecision = 7;  // TrueType only
    SetFixedText(face.lfFaceName, u"Verdana");
    m_cellFonts[0] = m_headerFonts[0] = face;
    FormatHeader(0);
    m_exportText += caption;
    m_exportText += u"\t";
    return;
  }
}

HTREEITEM CTreeView::AddRow(XChPosition* position, HTREEITEM parent) {
  HTREEITEM item = nullptr;
  for (const auto& [column, fieldDefId] : m_columnFieldDefs) {
    CString text = CellText(position, fieldDefId);
    m_exportText += text;
    if (text.GetLength() > kCellTextLimit) text = text.Left(kCellTextLimit);
    m_exportText += u"\t";
    if (text.IsEmpty()) text = kEmptyCell;
    if (column == 0) {
      item = InsertItem(text.GetString(), parent, TVI_LAST);
      if (!item) return nullptr;
      SetItemData(item, DWORD_PTR(position));
      m_items[position->GetId()] = item;
      m_shown.emplace_back(position);
    } else if (item) {
      SetItemText(item, column, text.GetString());
    }
  }
  m_exportText += u"\r\n";
  return item;
}

HTREEITEM CTreeView::EnumeratePosition(XChPosition* position, HTREEITEM parent) {
  // A chart whose sub-chart links lead round in a circle ends here.
  if (m_enumDepth > kMaxDepth) return parent;
  struct CDepth {
    int& depth;
    explicit CDepth(int& d) : depth(++d) {}
    ~CDepth() { --depth; }
  } depth(m_enumDepth);
  HTREEITEM item = IsShownKind(position->GetKind()) ? AddRow(position, parent) : nullptr;
  XPtr<XChPosition> other = StandsFor(position, m_roots);
  XChPosition* source = other ? other.get() : position;
  ForEachAssistant(source, [&](XChPosition* assistant) { EnumeratePosition(assistant, item ? item : TVI_ROOT); });
  HTREEITEM current = item;
  HTREEITEM lastChild = nullptr;
  XPtr<XChPosition> group;
  ForEachChild(source, [&](XChPosition* child) {
    if (child->GetKind() == 1) {
      group = XPtr<XChPosition>(child);
      HTREEITEM label = InsertItem(kCoManager, current ? current : parent, TVI_LAST);
      SetItemData(label, kLabelData);
      m_coManagerItems.push_back(label);
      current = label;
    } else {
      lastChild = EnumeratePosition(child, current ? current : parent);
    }
  });
  if (group) EnumeratePosition(group.get(), lastChild ? lastChild : TVI_ROOT);
  return current ? current : parent;
}

// Levels and expansion ------------------------------------------------------------------------

void CTreeView::collapseToLevel(HTREEITEM item) {
  if (!item) return;
  if (GetTreeItemPosition(item)) {
    if (GetLevelOfItem(item) >= m_collapseLevel) {
      Expand(item, TVE_COLLAPSE);
      return;
    }
    Expand(item, TVE_EXPAND);
  }
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) collapseToLevel(child);
}

std::map<int, bool>* CTreeView::TreeData() const {
  std::map<int, bool>* data = nullptr;
  // Asked each time: the view that owns the map may have gone since the last rebuild.
  if (CZTView* view = m_pApp ? m_pApp->getActiveView() : nullptr) view->getTreeData(data);
  return data;
}

void CTreeView::ClearRows() {
  DeleteAllItems();
  m_items.clear();
  m_coManagerItems.clear();
  m_shown.clear();
}

void CTreeView::ExpandAllItems() {
  std::map<int, bool>* treeData = TreeData();
  if (!treeData || treeData->empty()) {
    const std::function<void(HTREEITEM)> open = [&](HTREEITEM item) {
      for (; item; item = GetNextSiblingItem(item)) {
        Expand(item, TVE_EXPAND);
        open(GetChildItem(item));
      }
    };
    if (HTREEITEM first = GetRootItem()) {
      Expand(first, TVE_EXPAND);
      open(GetChildItem(first));
    }
    return;
  }
  int deepest = 0;
  for (const auto& [id, item] : m_items) {
    const auto found = treeData->find(int(id));
    const bool expanded = found != treeData->end() && found->second;
    Expand(item, expanded ? TVE_EXPAND : TVE_COLLAPSE);
    if (expanded) deepest = std::max(deepest, GetLevelOfItem(item));
  }
  if (m_pFrame && deepest > 0)
    if (CComboBox* box = m_pFrame->getCmbLevel()) box->SetCurSel(deepest - 1);
}

// Selection -----------------------------------------------------------------------------------

void CTreeView::SelectRow(HTREEITEM item) {
  for (HTREEITEM up = GetParentItem(item); up; up = GetParentItem(up)) Expand(up, TVE_EXPAND);
  SetItemSelected(item, TRUE);
  SetFocusItem(item);
  EnsureVisible(item);
}

void CTreeView::OnSynchronizeSelection(HTREEITEM item) {
  const bool wasSynchronizing = m_bSynchronizing;
  m_bSynchronizing = true;
  DeselectAll();
  if (m_addedLast) {
    if (HTREEITEM added = GetItemOfPosition(m_addedLast.get())) {
      item = added;
      if (CZTView* view = m_pApp ? m_pApp->getActiveView() : nullptr) {
        CZTViewUpdator update(view);
        view->ClearSelection(false, false);
        view->DoSelectPosition(m_addedLast.get(), false, true);
      }
    }
    m_addedLast.Release();
  }
  if (item) SelectRow(item);
  m_bSynchronizing = wasSynchronizing;
}

void CTreeView::OnTreeSelectionChanged() {
  HTREEITEM item = GetSelectedItem();
  XChPosition* position = GetTreeItemPosition(item);
  CZTView* view = m_pApp ? m_pApp->getActiveView() : nullptr;
  if (!position || !view || m_bSynchronizing) return;
  m_bSynchronizing = true;
  {
    CZTViewUpdator update(view);
    view->ClearSelection(false, false);
    view->DoSelectPosition(position, false, true);
  }
  SetFocus();
  m_bMoving = false;
  m_bSynchronizing = false;
}

bool CTreeView::OnUpKeyPressed() {
  HTREEITEM caret = GetSelectedItem();
  if (!caret || GetPrevRow(caret)) return false;
  HTREEITEM last = GetLastRow();
  DeselectAll();
  SelectRow(last);
  SetItemSelected(last, TRUE);
  OnTreeSelectionChanged();
  return true;
}

bool CTreeView::OnDownKeyPressed() {
  HTREEITEM caret = GetSelectedItem();
  if (!caret || GetNextRow(caret)) return false;
  HTREEITEM first = GetRootItem();
  DeselectAll();
  SelectRow(first);
  OnTreeSelectionChanged();
  return true;
}

bool CTreeView::OnClipboardKey(UINT key) {
  if (!m_pTreeEdit || !m_pApp || !m_pApp->getActiveView()) return false;
  if (key == 'V') return m_pTreeEdit->pastePositions(), true;
  CXPositionList positions;
  if (!getSelectedPosition(positions)) return false;
  if (key == 'C') m_pTreeEdit->copyPositions(&positions);
  else if (key == 'X') m_pTreeEdit->cutPositions(&positions);
  else return false;
  return true;
}

BOOL CTreeView::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN) {
    const bool control = GetKeyState(VK_CONTROL) < 0, shift = GetKeyState(VK_SHIFT) < 0;
    if (message->wParam == VK_UP && !control && !shift && OnUpKeyPressed()) return TRUE;
    if (message->wParam == VK_DOWN && !control && !shift && OnDownKeyPressed()) return TRUE;
    if (control && (message->wParam == 'C' || message->wParam == 'X' || message->wParam == 'V') &&
        OnClipboardKey(UINT(message->wParam)))
      return TRUE;
  }
  return CTreeListCtrl::PreTranslateMessage(message);
}

// Moving --------------------------------------------------------------------------------------

bool CTreeView::updateMoveUp() const {
  CXPositionList positions;
  return addUpSiblingItem(positions);
}

bool CTreeView::updateMoveDown() const {
  CXPositionList positions;
  return addDownSiblingItem(positions);
}

bool CTreeView::addUpSiblingItem(CXPositionList& positions) const {
  const std::vector<HTREEITEM> selected = GetSelectedItems();
  if (selected.size() != 1 || !GetTreeItemPosition(selected.front())) return false;
  XChPosition* sibling = GetTreeItemPosition(GetPrevSiblingItem(selected.front()));
  if (!sibling) return false;
  positions.AddItemRef(GetTreeItemPosition(selected.front()));
  positions.AddItemRef(sibling);
  return true;
}

bool CTreeView::addDownSiblingItem(CXPositionList& positions) const {
  const std::vector<HTREEITEM> selected = GetSelectedItems();
  if (selected.size() != 1 || !GetTreeItemPosition(selected.front())) return false;
  XChPosition* sibling = GetTreeItemPosition(GetNextSiblingItem(selected.front()));
  if (!sibling) return false;
  positions.AddItemRef(GetTreeItemPosition(selected.front()));
  positions.AddItemRef(sibling);
  return true;
}

// Editor --------------------------------------------------------------------------------------

bool CTreeView::OnActivateEditor(XChartApp*) {
  m_bEditorActive = true;
  return true;
}

bool CTreeView::OnDeActivateEditor(XChartApp*) {
  if (m_bEditorActive) EndEditLabelNow(TRUE);
  m_bEditorActive = false;
  return true;
}

// Cell editing --------------------------------------------------------------------------------

XPtr<XChField> CTreeView::CellField(HTREEITEM item, int column) const {
  XChPosition* position = GetTreeItemPosition(item);
  const int fieldDefId = GetFieldDefOfColumn(column);
  XPtr<XChField> field;
  if (position && fieldDefId >= 0) position->GetField(fieldDefId, &field);
  return field;
}

bool CTreeView::CanEditCell(HTREEITEM item, int column) const {
  if (m_pApp) m_pApp->ActivateNewZTEditor(const_cast<CTreeView*>(this));
  if (RestrictedMode() != 0 || !GetTreeItemPosition(item)) return false;
  XPtr<XChField> field = CellField(item, column);
  XPtr<XChFieldDef> fieldDef = FieldDefOf(field.get());
  if (!field || !fieldDef || (LONG(fieldDef->GetSchema()) & kCalculatedSchema) || fieldDef->GetKind() == efoComputed) return false;
  const_cast<CTreeView*>(this)->m_bEditorActive = true;
  return true;
}

CString CTreeView::FormatValueString(XChField* field) const {
  XPtr<XChFieldDef> fieldDef = FieldDefOf(field);
  if (!fieldDef) return {};
  XVariant value;
  CString text;
  switch (fieldDef->GetType()) {
    case eftText:
    case eftName:
    case eftDate:
      text = GetFieldDisplayText(field);
      text.Replace(u"\r\n", u"\\n");
      return text;
    case eftMoney: {
      CMoneyStyle style = MoneyStyleOf(fieldDef.get());
      GetFieldValue(field, value);
      FormatEditMoney(value, style, text, HostOf(field));
      return text;
    }
    case eftAmount: {
      CAmountStyle style(CAmountStyle::kAllMembers);
      fieldDef->GetAmountStyle(style);
      GetFieldValue(field, value);
      FormatEditAmount(value, style, text, HostOf(field));
      return text;
    }
    default:
      return {};
  }
}

bool CTreeView::ParseValue(CString& text, XChField* field) {
  XPtr<XChFieldDef> fieldDef = FieldDefOf(field);
  if (!fieldDef || text.Trim().IsEmpty()) return true;
  if (fieldDef->GetType() == eftMoney) {
    CMoneyStyle style = MoneyStyleOf(fieldDef.get());
    CY money = 0;
    return CZTMoneyValidator::ParseMoney(text.GetString(), style, money);
  }
  if (fieldDef->GetType() == eftAmount) {
    CAmountStyle style(CAmountStyle::kAllMembers);
    fieldDef->GetAmountStyle(style);
    double number = 0;
    return CZTAmountValidator::ParseAmount(text.GetString(), style, number);
  }
  return true;
}

bool CTreeView::EndCellEdit(HTREEITEM item, int column, const CString& typed) {
  m_bEditorActive = false;
  XPtr<XChField> field = CellField(item, column);
  if (!field) return false;
  CString text = typed;
  // A text the field cannot take is refused and the value stays; emptying it would lose it.
  if (!ParseValue(text, field.get())) {
    AfxMessageBox(kNotValid, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  CZTView* view = m_pApp ? m_pApp->getActiveView() : nullptr;
  XChPosition* position = GetTreeItemPosition(item);
  XPtr<XChart> chart;
  if (position) position->GetChart(&chart);
  if (!view || !m_pTreeEdit || !chart || chart.get() != view->GetXChart()) return false;
  m_bOwnEdit = true;
  m_pTreeEdit->setLabelText(field.get(), typed.GetString());
  m_bOwnEdit = false;
  updateItemText(item, column);
  return true;
}

void CTreeView::updateItemText(HTREEITEM item, int column) {
  XPtr<XChField> field = CellField(item, column);
  CString text = field ? OneLine(GetFieldDisplayText(field.get())) : CString();
  // The cell shows at most what its buffer held.
  if (text.GetLength() > kCellTextLimit) text = text.Left(kCellTextLimit);
  SetItemText(item, column, text.IsEmpty() ? kEmptyCell : text.GetString());
}

bool CTreeView::EditCell(HTREEITEM item, int column) {
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  if (!tree || !item || column < 0 || column >= GetColumnCount() || !CanEditCell(item, column)) return false;
  m_bEditorActive = false;
  EnsureVisible(item);
  auto* row = reinterpret_cast<QTreeWidgetItem*>(item);
  // Rows open their editor only when asked here: the tree itself starts no edit.
  row->setFlags(row->flags() | Qt::ItemIsEditable);
  tree->editItem(row, column);
  return true;
}

std::pair<HTREEITEM, int> CTreeView::NextCell(HTREEITEM item, int column, bool tab, bool back) const {
  const int columns = GetColumnCount();
  if (!item || columns == 0) return {nullptr, -1};
  const auto step = [&](HTREEITEM row) {
    HTREEITEM next = back ? GetPrevRow(row) : GetNextRow(row);
    return next ? next : (back ? GetLastRow() : GetRootItem());
  };
  const auto rowWithBox = [&](HTREEITEM row) {
    for (HTREEITEM start = row; !GetTreeItemPosition(row);) {
      row = step(row);
      if (row == start) return HTREEITEM(nullptr);
    }
    return row;
  };
  if (tab) {
    column += back ? -1 : 1;
    if (column >= 0 && column < columns) return {item, column};
    return {rowWithBox(step(item)), back ? columns - 1 : 0};
  }
  return {rowWithBox(step(item)), column};
}

// Column styles ---------------------------------------------------------------------------------

LOGFONT CTreeView::ColumnFont(int column, bool header) const {
  const std::map<int, LOGFONT>& fonts = header ? m_headerFonts : m_cellFonts;
  if (const auto found = fonts.find(column); found != fonts.end()) return found->second;
  LOGFONT face{};
  face.lfHeight = -11;
  face.lfWeight = FW_NORMAL;
  face.lfOutPrecision = 7;  // TrueType only
  SetFixedText(face.lfFaceName, u"Arial");
  return face;
}

int CTreeView::ColumnFormat(int column) const {
  const auto found = m_cellFormats.find(column);
  return found == m_cellFormats.end() ? TLCFMT_LEFT : found->second;
}

COLORREF CTreeView::ColumnColor(int column) const {
  const auto found = m_cellColors.find(column);
  return found == m_cellColors.end() ? COLORREF(0) : found->second;
}

// Links ------------------------------------------------------------------------------------------

bool CTreeView::hasLinkText(HTREEITEM item, int column, CString& link) const {
  link.Empty();
  XChPosition* position = GetTreeItemPosition(item);
  const int fieldDefId = GetFieldDefOfColumn(column);
  XPtr<XChField> field;
  XPtr<XChFieldVal> value;
  CFieldValStyle style(CFieldValStyle::M_VALUE);
  if (!position || fieldDefId < 0 || !position->GetField(fieldDefId, &field) || !field || !field->GetFieldVal(&value) ||
      !value || !value->GetFieldValStyle(style) || style.value.Tag() != XVariant::kText)
    return false;
  link = CString(style.value.GetText());
  link.Trim();
  return !link.IsEmpty();
}

bool CTreeView::followLink(CPoint point, bool open) {
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  if (!tree || !m_chart) return false;
  const QModelIndex index = tree->indexAt(QPoint(point.x, point.y));
  QTreeWidgetItem* row = index.isValid() ? tree->itemFromIndex(index) : nullptr;
  if (!row) return false;
  const int column = index.column();
  XProject* project = dynamic_cast<XObject*>(m_chart.get())->GetProject();
  XPtr<XChFieldDef> fieldDef;
  CFieldDefStyle definition(CFieldDefStyle::M_HYPERLINKED);
  if (!project || !project->GetFieldDef(GetFieldDefOfColumn(column), &fieldDef) || !fieldDef ||
      !fieldDef->GetFieldDefStyle(definition) || !(definition.flags & CFieldDefStyle::F_HYPERLINKED))
    return false;
  CString link;
  if (!hasLinkText(reinterpret_cast<HTREEITEM>(row), column, link)) return false;
  if (!open) return true;
  // Relative paths are taken from the folder of the chart's document.
  CString folder;
  CZTView* view = m_pApp ? m_pApp->getActiveView() : nullptr;
  if (CDocument* document = view ? view->GetDocument() : nullptr) {
    folder = document->GetPathName();
    folder = folder.Left(std::max(0, folder.ReverseFind(u'/')));
  }
  CAskingFileConfirmer confirmer;
  const bool worker = RestrictedMode() == 2;
  if (!ExShellExecute(link.GetString(), 1, worker ? 1 : 0, folder.GetString(), worker ? nullptr : &confirmer) &&
      !confirmer.Declined()) {
    CString message;
    AfxLoadString(IDS_UNABLE_TO_OPEN_LINK, message);
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
  }
  return true;
}
