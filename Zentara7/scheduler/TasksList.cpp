#include "scheduler/TasksList.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include <cmath>

#include "platform/FixedText.h"
#include "platform/ui/Controls.h"

namespace {

constexpr int kTaskEditorId = 0x7F01;

// The widget's font as a logical font whose height is in points.
LOGFONT PointFontOf(const QWidget& widget) {
  const QFont font = widget.font();
  LOGFONT face{};
  const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / widget.logicalDpiY();
  face.lfHeight = LONG(std::lround(points));
  face.lfWeight = font.bold() ? 700 : 400;
  face.lfItalic = font.italic();
  SetFixedText(face.lfFaceName, font.family().toStdU16String().c_str());
  return face;
}

}  // namespace

// The list's own pointer, seen before the list handles it.
class CTasksList::CMouse : public QObject {
public:
  CMouse(CTasksList& list, QTreeWidget* tree) : m_list(list), m_tree(tree) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    const QPoint at = m_tree->viewport()->mapTo(m_tree, mouse->position().toPoint());
    if (event->type() == QEvent::MouseButtonPress) m_list.OnLButtonDown(CPoint(at.x(), at.y()));
    else m_list.OnLButtonUp(CPoint(at.x(), at.y()));
    return false;
  }

private:
  CTasksList& m_list;
  QTreeWidget* m_tree;
};

BEGIN_MESSAGE_MAP(CTasksList, CPrintListCtrl)
ON_MESSAGE(WM_AUTOEDIT, OnEditEnd)
END_MESSAGE_MAP()

CTasksList::CTasksList(ITextReceiver* receiver) : m_receiver(receiver) {}

CTasksList::~CTasksList() {
  if (auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd()); tree && m_mouse)
    tree->viewport()->removeEventFilter(m_mouse.get());
}

BOOL CTasksList::SubclassDlgItem(int id, CWnd* dialog) {
  if (!CPrintListCtrl::SubclassDlgItem(id, dialog)) return FALSE;
  Watch();
  return TRUE;
}

void CTasksList::Watch() {
  auto* tree = qobject_cast<QTreeWidget*>(GetSafeHwnd());
  if (!tree) return;
  m_mouse = std::make_unique<CMouse>(*this, tree);
  tree->viewport()->installEventFilter(m_mouse.get());
  // The dialog places its button again before the rows move.
  for (QScrollBar* bar : {tree->verticalScrollBar(), tree->horizontalScrollBar()})
    QObject::connect(bar, &QScrollBar::valueChanged, m_mouse.get(), [this] {
      if (CWnd* parent = GetParent()) parent->PostMessage(kPlaceButtonMessage);
    });
}

void CTasksList::SetupFonts() {
  const QWidget* widget = GetSafeHwnd();
  if (!widget) return;
  LOGFONT face = PointFontOf(*widget);
  SetHeaderFont(face, 0, 0);
  face.lfHeight = -LONG(std::lround(face.lfHeight * widget->logicalDpiY() / 72.0));
  m_itemFont.CreateFontIndirect(&face);
}

void CTasksList::OnLButtonDown(CPoint point) {
  const int row = HitTest(point);
  m_pressedOnSelected = row >= 0 && (GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED);
}

void CTasksList::OnLButtonUp(CPoint point) {
  int column = -1;
  const int row = SubItemHitTest(point, &column);
  if (row >= 0 && column == kNameColumn && m_pressedOnSelected) OpenEditor(row, column);
  m_pressedOnSelected = false;
}

void CTasksList::OpenEditor(int row, int column) {
  CRect cell;
  if (!GetSubItemRect(row, column, LVIR_LABEL, cell)) return;
  if (!m_editor) {
    auto* line = new QLineEdit(GetSafeHwnd());
    line->setFont(GetSafeHwnd()->font());
    m_editPlace = std::make_unique<CEdit>(line);
    m_editPlace->SetDlgCtrlID(kTaskEditorId);
    m_editor = std::make_unique<CAutoRemoveEdit>();
    m_editor->SubclassDlgItem(kTaskEditorId, this);
  }
  m_editor->MoveWindow(cell);
  m_editor->SetWindowText(GetItemText(row, column));
  m_editor->ShowWindow(SW_SHOW);
  m_editor->SetSel(0, -1);
  m_editRow = row;
  m_editColumn = column;
  m_editor->SetFocus();
}

LRESULT CTasksList::OnEditEnd(WPARAM accepted, LPARAM) {
  if (!accepted || m_editRow < 0 || m_editColumn < 0 || !m_editor) return 0;
  const CString text = m_editor->GetWindowText();
  if (m_receiver && !m_receiver->OnTextChanged(text, m_editRow, m_editColumn, GetItemData(m_editRow))) return -1;
  SetItemText(m_editRow, m_editColumn, text);
  m_editRow = m_editColumn = -1;
  return 0;
}
