#include "GridTable.h"

#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include "../src/CursorTarget.h"
#include "../src/EventTranslation.h"
#include "platform/gdi/PainterDevice.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollView.h"

namespace {

QString ToQString(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }
ROWCOL GridRow(const QModelIndex& index) { return ROWCOL(index.row() + 1); }
ROWCOL GridCol(const QModelIndex& index) { return ROWCOL(index.column() + 1); }

// Edits a cell through its control, asking the core first and telling it last.
class CGridDelegate : public QStyledItemDelegate {
public:
  CGridDelegate(CGridTable& table) : QStyledItemDelegate(&table), m_table(table) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    CGXGridCore* core = m_table.Core();
    if (!core) return nullptr;
    const ROWCOL row = GridRow(index), col = GridCol(index);
    CGXControl* control = core->GetControl(row, col);
    const CGXStyle style = core->ComposeStyleRowCol(row, col);
    if (!control || !control->CanEdit() || style.GetReadOnly() || !style.GetEnabled()) return nullptr;
    if (!core->OnStartEditing(row, col)) return nullptr;
    QWidget* editor = control->CreateEditWindow(parent, style);
    if (editor) {
      m_table.m_editor = editor;
      m_table.m_editorIndex = index;
      control->OnEditorCreated(editor, row, col);
    }
    return editor;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    CGXGridCore* core = m_table.Core();
    if (!core) return;
    const ROWCOL row = GridRow(index), col = GridCol(index);
    // A refused text comes back as the user left it.
    const CString text = m_table.m_refused ? *m_table.m_refused : core->GetValueRowCol(row, col);
    m_table.m_refused.reset();
    core->GetControl(row, col)->SetEditText(editor, text);
  }
  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    CGXGridCore* core = m_table.Core();
    if (!core) return;
    // A grid that is going away (its dialog cancelled) neither checks nor stores what was typed.
    if (!m_table.isVisible()) return;
    const ROWCOL row = GridRow(index), col = GridCol(index);
    CGXControl* control = core->GetControl(row, col);
    const CString text = control->GetEditText(editor);
    if (!m_table.Validate(row, col, text)) {
      m_table.Reopen(index, text);
      return;
    }
    if (m_table.m_pendingIndex == index) m_table.m_pendingIndex = QPersistentModelIndex();
    const CGXStyle value = CGXStyle().SetValue(text);
    core->StoreStyleRowCol(row, col, &value, gxOverride);
    core->OnEndEditing(row, col);
  }
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    if (m_table.m_editor == editor) m_table.m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
  }
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override {
    editor->setGeometry(option.rect.adjusted(1, 1, -1, -1));
  }

private:
  CGridTable& m_table;
};

// Header sections drawn by the core's cell painter.
class CGridHeader : public QHeaderView {
public:
  CGridHeader(Qt::Orientation orientation, CGridTable& table) : QHeaderView(orientation, &table), m_table(table) {}

protected:
  void paintSection(QPainter* painter, const QRect& rect, int section) const override {
    CGXGridCore* core = m_table.Core();
    if (!core || rect.isEmpty()) return;
    QImage cell(rect.size(), QImage::Format_ARGB32_Premultiplied);
    {
      CPainterDevice device(&cell, 96, 96);
      CDC dc(&device);
      core->OnGridPrepareDC(&dc);
      const ROWCOL index = ROWCOL(section + 1);
      core->DrawRange(&dc, orientation() == Qt::Horizontal ? CGXRange(0, index) : CGXRange(index, 0));
    }
    painter->drawImage(rect.topLeft(), cell);
  }

private:
  CGridTable& m_table;
};

}  // namespace

// Model

int CGridModel::rowCount(const QModelIndex& parent) const {
  return m_core && !parent.isValid() ? int(m_core->GetRowCount()) : 0;
}
int CGridModel::columnCount(const QModelIndex& parent) const {
  return m_core && !parent.isValid() ? int(m_core->GetColCount()) : 0;
}

QVariant CGridModel::data(const QModelIndex& index, int role) const {
  if (!m_core) return {};
  if (role == Qt::ToolTipRole) {
    const CGXStyle style = m_core->ComposeStyleRowCol(GridRow(index), GridCol(index));
    const CString& tip = style.GetUserAttribute(GX_IDS_UA_TOOLTIPTEXT);
    return tip.IsEmpty() ? QVariant() : QVariant(ToQString(tip));
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return ToQString(m_core->GetValueRowCol(GridRow(index), GridCol(index)));
}

QVariant CGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!m_core || role != Qt::DisplayRole) return {};
  const ROWCOL index = ROWCOL(section + 1);
  return ToQString(orientation == Qt::Horizontal ? m_core->GetValueRowCol(0, index) : m_core->GetValueRowCol(index, 0));
}

// A cell that may not become current is disabled, so that neither a click nor a key moves there.
Qt::ItemFlags CGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
  if (m_core && index.isValid() && !m_core->CanSelectCurrentCell(GridRow(index), GridCol(index))) flags &= ~Qt::ItemIsEnabled;
  return flags;
}

void CGridModel::Reset() {
  beginResetModel();
  endResetModel();
}

// Table

CGridTable::CGridTable(CWnd& wnd, CGXGridCore& core, QWidget* parent)
    : QTableView(parent), m_wnd(wnd), m_core(&core), m_model(new CGridModel(core, this)) {
  core.m_pTable = this;
  setHorizontalHeader(new CGridHeader(Qt::Horizontal, *this));
  setVerticalHeader(new CGridHeader(Qt::Vertical, *this));
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setMinimumSectionSize(0);
  setModel(m_model);
  setItemDelegate(new CGridDelegate(*this));
  setFrameShape(QFrame::NoFrame);
  setShowGrid(false);
  setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  viewport()->setMouseTracking(true);
  horizontalHeader()->installEventFilter(this);
  verticalHeader()->installEventFilter(this);
  // A header's presses arrive at its viewport.
  horizontalHeader()->viewport()->installEventFilter(this);
  verticalHeader()->viewport()->installEventFilter(this);
  Sync();
}

CGridTable::~CGridTable() { ForgetCore(); }

void CGridTable::ForgetCore() {
  if (m_core) m_core->m_pTable = nullptr;
  m_core = nullptr;
  m_model->ForgetCore();
}

void CGridTable::Sync() {
  if (!m_core || m_syncing) return;
  m_syncing = true;
  if (m_model->rowCount() != verticalHeader()->count() || m_model->columnCount() != horizontalHeader()->count())
    m_model->Reset();
  const CGXGridParam& param = *m_core->GetParam();
  setSelectionMode(!param.m_bAllowSelection      ? SingleSelection
                   : param.m_bMultipleSelection ? ExtendedSelection
                                                : ContiguousSelection);
  setAutoScroll(param.m_nAutoScrollX > 0 || param.m_nAutoScrollY > 0);
  setAutoScrollMargin(std::max(param.m_nAutoScrollX, param.m_nAutoScrollY));
  horizontalHeader()->setVisible(!m_core->IsRowHidden(0));
  verticalHeader()->setVisible(!m_core->IsColHidden(0));
  syncSizes();
  // Covered ranges span in the widget too, so that an editor covers the whole cell.
  clearSpans();
  for (const CGXRange& covered : m_core->GetCoveredRanges())
    setSpan(int(covered.top) - 1, int(covered.left) - 1, int(covered.bottom - covered.top) + 1,
            int(covered.right - covered.left) + 1);
  m_syncing = false;
  viewport()->update();
}

void CGridTable::syncSizes() {
  horizontalHeader()->setFixedHeight(m_core->GetRowHeight(0));
  verticalHeader()->setFixedWidth(m_core->GetColWidth(0));
  for (int c = 0; c < m_model->columnCount(); ++c) {
    const int width = m_core->GetColWidth(ROWCOL(c + 1));
    setColumnHidden(c, width == 0);
    if (width) horizontalHeader()->resizeSection(c, width);
  }
  for (int r = 0; r < m_model->rowCount(); ++r) {
    const int height = m_core->GetRowHeight(ROWCOL(r + 1));
    setRowHidden(r, height == 0);
    if (height) verticalHeader()->resizeSection(r, height);
  }
}

void CGridTable::ShowCurrentCell(UINT flags) {
  ROWCOL row = 0, col = 0;
  if (!m_core) return;
  if (!m_core->GetCurrentCell(&row, &col)) {
    setCurrentIndex(QModelIndex());
    viewport()->update();
    return;
  }
  const QModelIndex index = m_model->index(int(row - 1), int(col - 1));
  if (currentIndex() != index) setCurrentIndex(index);
  if (flags & GX_SCROLLINVIEW) scrollTo(index);
  viewport()->update();
}

void CGridTable::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (m_core && current.isValid()) {
    m_core->m_currentRow = GridRow(current);
    m_core->m_currentCol = GridCol(current);
  }
  viewport()->update();
}

void CGridTable::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QTableView::selectionChanged(selected, deselected);
  if (!m_core) return;
  // Each range of what is selected, when more than the current cell.
  std::vector<CGXRange> ranges;
  if (selectionModel()->selectedIndexes().size() > 1)
    for (const QItemSelectionRange& range : selectionModel()->selection())
      ranges.emplace_back(GridRow(range.topLeft()), GridCol(range.topLeft()), GridRow(range.bottomRight()),
                          GridCol(range.bottomRight()));
  m_core->SetSelectedRanges(ranges);
  m_core->OnChangedSelection();
}

void CGridTable::paintEvent(QPaintEvent*) {
  if (!m_core) return;
  CPainterDevice device(viewport(), 96, 96);
  CDC dc(&device);
  m_core->OnGridPrepareDC(&dc);
  drawCells(dc);
  m_core->OnDrawTopDC(&dc);
}

void CGridTable::keyPressEvent(QKeyEvent* event) {
  if (m_core && event->matches(QKeySequence::Copy)) {
    m_core->Copy();
    return;
  }
  if (m_core) {
    // The current cell's control first, then the grid.
    const UINT key = VirtualKeyOf(*event);
    ROWCOL row = 0, col = 0;
    if (m_core->GetCurrentCell(&row, &col))
      if (CGXControl* control = m_core->GetControl(row, col)) {
        if (!event->text().isEmpty() && event->text().at(0).isPrint() &&
            control->KeyPressed(WM_CHAR, event->text().at(0).unicode()))
          return;
        if (key && control->KeyPressed(WM_KEYDOWN, key)) return;
      }
    UINT flags = 0;
    if (event->isAutoRepeat()) flags |= 0x4000;
    if (key && m_core->OnGridKeyDown(key, 1, flags)) return;
  }
  const QModelIndex before = currentIndex();
  QTableView::keyPressEvent(event);
  const QModelIndex after = currentIndex();
  if (m_core && after.isValid() && after != before) m_core->OnMovedCurrentCellByKey(GridRow(after), GridCol(after));
}

QModelIndex CGridTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  QModelIndex next = QTableView::moveCursor(action, modifiers);
  if (!m_core || !next.isValid()) return next;
  CGXRange covered;
  if (!m_core->GetCoveredCellsRowCol(GridRow(next), GridCol(next), covered)) return next;
  const QModelIndex from = currentIndex();
  if (!from.isValid() || !covered.IsCellInRange(GridRow(from), GridCol(from)))
    return m_model->index(int(covered.top) - 1, int(covered.left) - 1);
  // From inside the range: on past its far side, or stay where there is nothing.
  int row = int(covered.top) - 1, col = int(covered.left) - 1;
  switch (action) {
    case MoveRight:
    case MoveNext: col = int(covered.right); break;
    case MoveDown: row = int(covered.bottom); break;
    case MoveLeft:
    case MovePrevious: col = int(covered.left) - 2; break;
    case MoveUp: row = int(covered.top) - 2; break;
    default: break;
  }
  const QModelIndex beyond = m_model->index(row, col);
  if (!beyond.isValid() || isRowHidden(row) || isColumnHidden(col))
    return m_model->index(int(covered.top) - 1, int(covered.left) - 1);
  if (m_core->GetCoveredCellsRowCol(GridRow(beyond), GridCol(beyond), covered))
    return m_model->index(int(covered.top) - 1, int(covered.left) - 1);
  return beyond;
}

bool CGridTable::viewportEvent(QEvent* event) {
  if (m_core && (eatenPress(event) || rightButton(event, *viewport()) || middleButton(event) || track(event) || dragSource(event) ||
                 doubleClick(event) || rowHeaderPress(event) || childButton(event)))
    return true;
  return QTableView::viewportEvent(event);
}

bool CGridTable::eventFilter(QObject* watched, QEvent* event) {
  auto* header = qobject_cast<QHeaderView*>(watched);
  if (!header && (watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport()))
    header = qobject_cast<QHeaderView*>(watched->parent());
  if (m_core && header && (header == horizontalHeader() || header == verticalHeader())) {
    if (rightButton(event, *header)) return true;
    headerClick(event, *header);
  }
  return QTableView::eventFilter(watched, event);
}

namespace {
// A viewport point in the window's client pixels.
CPoint ClientPoint(QWidget& table, QWidget& viewport, const QPointF& at) {
  const QPoint p = viewport.mapTo(&table, at.toPoint());
  return CPoint(p.x(), p.y());
}
}  // namespace

bool CGridTable::rightButton(QEvent* event, QWidget& source) {
  // The second press of a double click is a press too, not one for the view.
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick &&
      event->type() != QEvent::MouseButtonRelease)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::RightButton) return false;
  const CPoint point = ClientPoint(*this, source, mouse->position());
  UINT flags = MK_RBUTTON;
  if (mouse->modifiers() & Qt::ShiftModifier) flags |= MK_SHIFT;
  if (mouse->modifiers() & Qt::ControlModifier) flags |= MK_CONTROL;
  if (event->type() == QEvent::MouseButtonRelease) flags &= ~UINT(MK_RBUTTON);
  m_wnd.WindowProc(event->type() != QEvent::MouseButtonRelease ? WM_RBUTTONDOWN : WM_RBUTTONUP, flags,
                   MAKEPOINTLPARAM(point.x, point.y));
  return true;
}

bool CGridTable::middleButton(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
    return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::MiddleButton) return false;
  if (type == QEvent::MouseButtonRelease) return std::exchange(m_swallowMiddle, false);
  const CPoint point = ClientPoint(*this, *viewport(), mouse->position());
  m_middleToView = false;
  m_wnd.WindowProc(WM_MBUTTONDOWN, MouseFlags(mouse->buttons(), mouse->modifiers()), MAKEPOINTLPARAM(point.x, point.y));
  m_swallowMiddle = !m_middleToView;
  return m_swallowMiddle;
}

bool CGridTable::track(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  const CPoint point = ClientPoint(*this, *viewport(), mouse->position());
  if (type == QEvent::MouseButtonPress) {
    if (mouse->button() != Qt::LeftButton) return false;
    ROWCOL row = 0, col = 0;
    const int hit = m_core->HitTest(point, &row, &col);
    if (hit == GX_VERTLINE && col != ROWCOL(-1)) {
      m_tracking = {hit, col, point.x, m_core->GetColWidth(col)};
    } else if (hit == GX_HORZLINE && row != ROWCOL(-1)) {
      m_tracking = {hit, row, point.y, m_core->GetRowHeight(row)};
    } else {
      return false;
    }
    return true;
  }
  if (m_tracking.hit == GX_NOHIT) {
    if (type == QEvent::MouseMove) {
      const int hit = m_core->HitTest(point, nullptr, nullptr);
      if (HCURSOR own = mouse->buttons() == Qt::NoButton ? m_core->OnGridCursor(point, hit) : nullptr) {
        SetCursorTarget(viewport());
        ::SetCursor(own);
      } else {
        viewport()->setCursor(hit == GX_VERTLINE     ? Qt::SplitHCursor
                              : hit == GX_HORZLINE   ? Qt::SplitVCursor
                              : hit == GX_SELEDGEHIT ? Qt::SizeAllCursor
                                                     : Qt::ArrowCursor);
      }
    }
    return false;
  }
  const bool columns = m_tracking.hit == GX_VERTLINE;
  const int size = m_tracking.size + (columns ? point.x : point.y) - m_tracking.start;
  const int least = columns ? m_core->GetParam()->m_nMinTrackColWidth : m_core->GetParam()->m_nMinTrackRowHeight;
  if (size >= least) {
    if (columns && m_core->OnTrackColWidthMove(m_tracking.index, size))
      m_core->SetColWidth(m_tracking.index, m_tracking.index, size);
    if (!columns && m_core->OnTrackRowHeightMove(m_tracking.index, size))
      m_core->SetRowHeight(m_tracking.index, m_tracking.index, size);
  }
  if (type == QEvent::MouseButtonRelease) {
    const Tracking ended = m_tracking;
    m_tracking = Tracking();
    m_core->OnEndTracking(ended.index, ended.hit);
  }
  return true;
}

bool CGridTable::childButton(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  const CPoint point = ClientPoint(*this, *viewport(), mouse->position());
  const UINT flags = MouseFlags(mouse->buttons(), mouse->modifiers());
  ROWCOL row = 0, col = 0;
  // A press at the selection's edge that drags nothing is one on its cell.
  const int hit = CellHit(m_core->HitTest(point, &row, &col));
  if (type == QEvent::MouseButtonPress) {
    if (hit == GX_CELLHIT && !m_core->OnLButtonHitRowCol(row, col, flags, point)) {
      m_swallowRelease = m_hitSwallowed = true;
      return true;
    }
    if (!m_core) return true;
    // Only the current cell shows its children.
    if (hit != GX_CELLHIT || !m_core->IsCurrentCell(row, col)) return false;
    CGXControl* control = m_core->GetControl(row, col);
    if (!control || control->Children().empty()) return false;
    control->OnInitChildren(row, col, m_core->CalcRectFromRowCol(row, col, row, col));
    if (!control->LButtonDown(flags, point, UINT(hit))) return false;
    m_pressed = control;
    m_pressedRow = row;
    m_pressedCol = col;
    viewport()->update();
    return true;
  }
  if (std::exchange(m_swallowRelease, false)) {
    if (std::exchange(m_hitSwallowed, false) && m_core) m_core->OnLButtonReleasedRowCol(row, col, hit, flags, point);
    return true;
  }
  if (m_pressed) {
    CGXControl* control = std::exchange(m_pressed, nullptr);
    control->OnInitChildren(m_pressedRow, m_pressedCol,
                            m_core->CalcRectFromRowCol(m_pressedRow, m_pressedCol, m_pressedRow, m_pressedCol));
    control->LButtonUp(flags, point, UINT(hit));
    if (m_core) viewport()->update();
    return true;
  }
  // An ordinary release: the view first, then the cell's control hears of it.
  QTableView::viewportEvent(event);
  if (m_core && hit == GX_CELLHIT) {
    if (CGXControl* control = m_core->GetControl(row, col)) {
      control->OnInitChildren(row, col, m_core->CalcRectFromRowCol(row, col, row, col));
      control->LButtonUp(flags, point, UINT(hit));
    }
    if (m_core) m_core->OnLButtonClickedRowCol(row, col, flags, point);
  } else if (m_core && hit == GX_NOHIT) {
    m_core->OnLButtonClickedOutside(flags, point);
  }
  return true;
}

bool CGridTable::eatenPress(QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::MouseButtonRelease) return std::exchange(m_eatenPress, false);
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick) return false;
  const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
  const UINT message = button == Qt::LeftButton ? WM_LBUTTONDOWN : button == Qt::RightButton ? WM_RBUTTONDOWN : WM_MBUTTONDOWN;
  m_eatenPress = m_wnd.WindowProc(WM_MOUSEACTIVATE, WPARAM(window()), MAKELPARAM(HTCLIENT, message)) == MA_NOACTIVATEANDEAT;
  return m_eatenPress;
}

bool CGridTable::doubleClick(QEvent* event) {
  if (event->type() != QEvent::MouseButtonDblClick) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return false;
  const CPoint point = ClientPoint(*this, *viewport(), mouse->position());
  ROWCOL row = 0, col = 0;
  if (CellHit(m_core->HitTest(point, &row, &col)) != GX_CELLHIT ||
      !m_core->OnLButtonDblClkRowCol(row, col, MouseFlags(mouse->buttons(), mouse->modifiers()), point))
    return false;
  m_swallowRelease = true;
  m_hitSwallowed = false;
  return true;
}

void CGridTable::headerClick(QEvent* event, QHeaderView& header) {
  if (event->type() != QEvent::MouseButtonPress) return;
  auto* mouse = static_cast<QMouseEvent*>(event);
  if (mouse->button() != Qt::LeftButton) return;
  const int section = header.logicalIndexAt(mouse->position().toPoint());
  if (section < 0) return;
  const CPoint point = ClientPoint(*this, header, mouse->position());
  const UINT flags = MouseFlags(mouse->buttons(), mouse->modifiers());
  const ROWCOL index = ROWCOL(section + 1);
  if (&header == horizontalHeader())
    m_core->OnLButtonHitHeader(0, index, flags, point);
  else
    m_core->OnLButtonHitHeader(index, 0, flags, point);
}

bool CGridTable::Validate(ROWCOL row, ROWCOL col, const CString& text) {
  if (!m_core) return true;
  CGXControl* control = m_core->GetControl(row, col);
  m_core->m_editing = text;
  m_core->SetWarningText(CString());
  const bool valid = !control || control->OnValidate(row, col);
  m_core->m_editing.Empty();
  if (!valid && !m_core->GetWarningText().IsEmpty()) AfxMessageBox(m_core->GetWarningText(), MB_OK | MB_ICONEXCLAMATION);
  return valid;
}

// The user stays in the refused cell with the text as typed. The refused editor closes after
// this call, so the new one opens once the view has let it go.
void CGridTable::Reopen(const QModelIndex& index, const CString& text, int tries) {
  m_pendingIndex = index;
  m_pendingText = text;
  QPointer<CGridTable> self(this);
  QTimer::singleShot(0, this, [self, index, tries] {
    if (!self || !self->m_core || !self->m_pendingIndex.isValid()) return;
    if (self->m_editor && self->m_editorIndex == index) return;
    self->setCurrentIndex(index);
    self->StartEditing();
    if (!self->m_editor && tries > 1) self->Reopen(index, self->m_pendingText, tries - 1);
  });
}

bool CGridTable::StartEditing() {
  const QModelIndex index = currentIndex();
  if (!index.isValid()) return false;
  if (m_editor) return true;
  // A cell whose text was refused opens with that text again.
  if (m_pendingIndex.isValid() && m_pendingIndex == index) m_refused = m_pendingText;
  edit(index);
  if (m_editor) m_pendingIndex = QPersistentModelIndex();
  m_refused.reset();
  return m_editor != nullptr;
}

bool CGridTable::IsEditing() const { return m_editor != nullptr; }

void CGridTable::DiscardEditor() {
  m_pendingIndex = QPersistentModelIndex();
  if (QWidget* editor = m_editor) {
    m_editor = nullptr;
    closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  }
}

bool CGridTable::TransferEditor() {
  if (!m_editor || !m_core) return true;
  const ROWCOL row = GridRow(m_editorIndex), col = GridCol(m_editorIndex);
  CGXControl* control = m_core->GetControl(row, col);
  const CString text = control->GetEditText(m_editor);
  if (!Validate(row, col, text)) return false;
  const CGXStyle value = CGXStyle().SetValue(text);
  m_core->StoreStyleRowCol(row, col, &value, gxOverride);
  return true;
}

bool CGridTable::CommitEditor() {
  QWidget* editor = m_editor;
  if (!editor) return true;
  commitData(editor);
  // A refused text stays in its cell.
  if (m_pendingIndex.isValid()) return false;
  if (m_editor == editor) {
    m_editor = nullptr;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  return true;
}

CGridTable* CreateGridTable(CWnd& wnd, CGXGridCore& core, DWORD style, const RECT& rect, CWnd* parent) {
  QWidget* parentWidget = parent ? parent->GetSafeHwnd() : nullptr;
  auto* table = new CGridTable(wnd, core, (style & WS_CHILD) ? parentWidget : nullptr);
  const CRect place(rect);
  table->setGeometry(place.left, place.top, place.Width(), place.Height());
  table->setEnabled(!(style & WS_DISABLED));
  return table;
}

void CGridTable::SetMargins(int left, int top, int right, int bottom) {
  m_margins = QMargins(left, top, right, bottom);
  updateGeometries();
}

void CGridTable::updateGeometries() {
  // Our own change of the margins resizes the viewport, which asks again: that answer is ours.
  if (m_addingMargins) return;
  QTableView::updateGeometries();
  if (m_margins.isNull() && m_shownMargins.isNull()) return;
  // The view sets the headers' margins unless it skipped this round and left ours in place.
  QMargins headers = viewportMargins();
  if (headers == m_shownMargins) headers = m_headerMargins;
  m_headerMargins = headers;
  m_shownMargins = headers + m_margins;
  m_addingMargins = true;
  setViewportMargins(m_shownMargins);
  m_addingMargins = false;
}
