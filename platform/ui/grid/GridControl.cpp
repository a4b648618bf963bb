#include "platform/ui/grid/GridControl.h"

#include "platform/ui/ImageList.h"

#include <QFont>
#include <algorithm>
#include <cstdlib>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>

#include "platform/SysColors.h"
#include "platform/ui/FrameControls.h"
#include "platform/ui/QtFont.h"
#include "platform/ui/grid/GridCore.h"

namespace {

QString ToQString(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }
CString FromQString(const QString& text) {
  return CString(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
}

Qt::Alignment AlignmentOf(const CGXStyle& style) {
  const UINT horz = style.GetHorizontalAlignment();
  return horz & DT_RIGHT ? Qt::AlignRight : horz & DT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
}

}  // namespace

HWND CGXControl::CreateEditWindow(HWND, const CGXStyle&) { return nullptr; }
void CGXControl::SetEditText(HWND, const CString&) {}
CString CGXControl::GetEditText(HWND) const { return CString(); }

namespace {
// Asks the control about every change typed into its editor.
class CEditValidator : public QValidator {
public:
  CEditValidator(CGXEditControl& control, QObject* parent) : QValidator(parent), m_control(control) {}
  State validate(QString& input, int&) const override {
    const CString text(std::u16string_view(reinterpret_cast<const char16_t*>(input.utf16()), size_t(input.size())));
    return m_control.ValidateString(text) ? Acceptable : Invalid;
  }

private:
  CGXEditControl& m_control;
};

// Return and Enter end the cell's editing and go no further: a dialog around the grid must not
// take them for its default button.
class CCellLineEdit : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
  }
};

class CCellComboBox : public QComboBox {
public:
  using QComboBox::QComboBox;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    QComboBox::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
  }
};
}  // namespace

BOOL CGXEditControl::ValidateString(const CString&) { return TRUE; }

HWND CGXEditControl::CreateEditWindow(HWND parent, const CGXStyle& style) {
  auto* edit = new CCellLineEdit(parent);
  edit->setFrame(false);
  edit->setFont(QFontFromLogFont(style.GetPixelFont()));
  edit->setAlignment(AlignmentOf(style) | Qt::AlignVCenter);
  edit->setValidator(new CEditValidator(*this, edit));
  return edit;
}

void CGXEditControl::SetEditText(HWND editor, const CString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setText(ToQString(text));
}

CString CGXEditControl::GetEditText(HWND editor) const {
  auto* edit = qobject_cast<QLineEdit*>(editor);
  if (!edit) return CString();
  const QString text = edit->text();
  return CString(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())));
}

// Children

BOOL CGXChild::LButtonDown(UINT, CPoint point) {
  if (!m_rect.PtInRect(point)) return FALSE;
  m_bPressed = TRUE;
  return TRUE;
}

BOOL CGXChild::LButtonUp(UINT, CPoint point) {
  if (!m_bPressed) return FALSE;
  m_bPressed = FALSE;
  if (m_rect.PtInRect(point) && m_pComposite) m_pComposite->OnClickedButton(this);
  return TRUE;
}

namespace {
void ButtonFace(CDC* dc, const CRect& rect, bool pushed) {
  dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
  const COLORREF light = pushed ? GetSysColor(COLOR_BTNSHADOW) : GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, light);
  dc->FillSolidRect(rect.left, rect.top, 1, rect.Height(), light);
  dc->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, dark);
  dc->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), dark);
}
}  // namespace

void CGXButton::Draw(CDC* dc, BOOL active) {
  if (!dc || m_rect.IsRectEmpty()) return;
  ButtonFace(dc, m_rect, active && m_bPressed);
  if (m_text.IsEmpty()) return;
  const int width = dc->GetTextExtent(m_text.GetString(), m_text.GetLength()).cx;
  const int height = dc->GetTextExtent(u"X", 1).cy;
  const int shift = active && m_bPressed ? 1 : 0;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  CRect clip = m_rect;
  dc->ExtTextOut(m_rect.left + (m_rect.Width() - width) / 2 + shift, m_rect.top + (m_rect.Height() - height) / 2 + shift,
                 ETO_CLIPPED, &clip, m_text.GetString(), UINT(m_text.GetLength()));
}

void CGXArrowButton::Draw(CDC* dc, BOOL active) {
  if (!dc || m_rect.IsRectEmpty()) return;
  CRect rect = m_rect;
  DrawFrameControl(dc, &rect, DFC_SCROLL, DFCS_SCROLLDOWN | (active && m_bPressed ? DFCS_PUSHED : 0));
}

void CGXControl::OnInitChildren(ROWCOL, ROWCOL, const CRect&) {}
BOOL CGXControl::OnValidate(ROWCOL row, ROWCOL col) { return !m_pGrid || m_pGrid->OnValidateCell(row, col); }
void CGXControl::OnEditorCreated(HWND, ROWCOL, ROWCOL) {}

bool CGXControl::CalcSize(ROWCOL, ROWCOL, const CGXStyle&, int, CSize&) { return false; }

CString CGXControl::GetCopyText(ROWCOL, ROWCOL, const CGXStyle& style) { return style.GetValueRef(); }
void CGXControl::OnClickedButton(CGXChild*) {}
void CGXControl::Init(ROWCOL, ROWCOL) {}
BOOL CGXControl::KeyPressed(UINT, UINT, UINT, UINT) { return FALSE; }

void CGXControl::DrawChildren(CDC* dc, ROWCOL row, ROWCOL col) {
  const BOOL active = m_pGrid && m_pGrid->IsCurrentCell(row, col);
  for (const auto& child : m_children) child->Draw(dc, active);
}

BOOL CGXControl::LButtonDown(UINT flags, CPoint point, UINT) {
  for (const auto& child : m_children)
    if (child->LButtonDown(flags, point)) return TRUE;
  return FALSE;
}

BOOL CGXControl::LButtonUp(UINT flags, CPoint point, UINT) {
  BOOL taken = FALSE;
  for (const auto& child : m_children) taken = child->LButtonUp(flags, point) || taken;
  return taken;
}

// Tabbed drop-down lists

CGXTabbedComboBoxWnd::CGXTabbedComboBoxWnd(CGXGridCore* grid) : CGXControl(grid) { AddChild(new CGXArrowButton(this)); }

std::vector<std::pair<CString, CString>> CGXTabbedComboBoxWnd::Choices(const CGXStyle& style) {
  std::vector<std::pair<CString, CString>> out;
  const CString& list = style.GetChoiceListRef();
  int start = 0;
  while (start < list.GetLength()) {
    int end = list.Find(u'\n', start);
    if (end < 0) end = list.GetLength();
    CString line = list.Mid(start, end - start);
    if (!line.IsEmpty() && line[line.GetLength() - 1] == u'\r') line = line.Left(line.GetLength() - 1);
    const int tab = line.Find(u'\t');
    if (!line.IsEmpty()) out.emplace_back(tab < 0 ? line : line.Left(tab), tab < 0 ? line : line.Mid(tab + 1));
    start = end + 1;
  }
  return out;
}

HWND CGXTabbedComboBoxWnd::CreateEditWindow(HWND parent, const CGXStyle& style) {
  auto* combo = new CCellComboBox(parent);
  combo->setFont(QFontFromLogFont(style.GetPixelFont()));
  for (const auto& [text, key] : Choices(style)) combo->addItem(ToQString(text), ToQString(key));
  return combo;
}

void CGXTabbedComboBoxWnd::SetEditText(HWND editor, const CString& key) {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) combo->setCurrentIndex(combo->findData(ToQString(key)));
}

CString CGXTabbedComboBoxWnd::GetEditText(HWND editor) const {
  auto* combo = qobject_cast<QComboBox*>(editor);
  return combo && combo->currentIndex() >= 0 ? FromQString(combo->currentData().toString()) : CString();
}

void CGXTabbedComboBoxWnd::OnEditorCreated(HWND editor, ROWCOL row, ROWCOL col) {
  auto* combo = qobject_cast<QComboBox*>(editor);
  if (!combo) return;
  CGXGridCore* grid = Grid();
  QObject::connect(combo, &QComboBox::activated, combo, [grid, row, col] {
    if (grid) grid->OnModifyCell(row, col);
  });
  if (std::exchange(m_bPopup, false)) QTimer::singleShot(0, combo, [combo] { combo->showPopup(); });
}

void CGXTabbedComboBoxWnd::Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  // The text of the stored key, or the value itself when no line has it.
  CGXStyle shown = style;
  for (const auto& [text, key] : Choices(style))
    if (key == style.GetValueRef()) {
      shown.SetValue(text);
      break;
    }
  CGXControl::Draw(dc, rect, row, col, shown);
}

void CGXTabbedComboBoxWnd::OnInitChildren(ROWCOL, ROWCOL, const CRect& rect) {
  if (CGXChild* button = GetButton()) {
    const int width = std::min(16, std::max(0, int(rect.Width()) - 2));
    button->SetRect(CRect(rect.right - 1 - width, rect.top + 1, rect.right - 1, rect.bottom - 1));
  }
}

void CGXTabbedComboBoxWnd::OnClickedButton(CGXChild*) {
  m_bPopup = true;
  if (!Grid() || !Grid()->StartEditing()) m_bPopup = false;
}

// Picture cells

void CGXImageCell::Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  if (!dc) return;
  CGXStyle ground = style;
  ground.SetValue(CString());
  CGXControl::Draw(dc, rect, row, col, ground);
  const CString& value = style.GetValueRef();
  int index = 0;
  for (int i = 0; i < value.GetLength() && value[i] >= u'0' && value[i] <= u'9' && index < 100000; ++i)
    index = index * 10 + (value[i] - u'0');
  if (m_images && !value.IsEmpty()) m_images->Draw(dc, index, CPoint(rect.left + 6, rect.top), ILD_TRANSPARENT);
}

// Editable lists

namespace {
// Asks its control for the list each time the list drops.
class CCellEditCombo : public CCellComboBox {
public:
  CCellEditCombo(CGXComboBox& control, QWidget* parent) : CCellComboBox(parent), m_control(control) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
  }
  ROWCOL row = 0, col = 0;
  bool dropped = false;

  void showPopup() override {
    std::vector<CString> items;
    m_control.OnFillDroppedList(items, row, col);
    const QString text = currentText();
    clear();
    for (const CString& item : items) addItem(ToQString(item));
    // Filling the list must not change what is typed.
    setCurrentIndex(-1);
    setEditText(text);
    dropped = true;
    QComboBox::showPopup();
  }
  void hidePopup() override {
    dropped = false;
    QComboBox::hidePopup();
  }

private:
  CGXComboBox& m_control;
};
}  // namespace

CGXComboBox::CGXComboBox(CGXGridCore* grid, UINT editId, UINT listId, UINT flags)
    : CGXControl(grid), m_nEditID(editId), m_nListID(listId), m_nFlags(flags) {
  AddChild(new CGXArrowButton(this));
}

HWND CGXComboBox::CreateEditWindow(HWND parent, const CGXStyle& style) {
  auto* combo = new CCellEditCombo(*this, parent);
  combo->setFont(QFontFromLogFont(style.GetPixelFont()));
  return combo;
}

void CGXComboBox::SetEditText(HWND editor, const CString& text) {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) combo->setEditText(ToQString(text));
}

CString CGXComboBox::GetEditText(HWND editor) const {
  auto* combo = qobject_cast<QComboBox*>(editor);
  return combo ? FromQString(combo->currentText()) : CString();
}

void CGXComboBox::OnEditorCreated(HWND editor, ROWCOL row, ROWCOL col) {
  auto* combo = dynamic_cast<CCellEditCombo*>(editor);
  if (!combo) return;
  combo->row = row;
  combo->col = col;
  m_editor = editor;
  QObject::connect(combo, &QObject::destroyed, combo, [this, editor] {
    if (m_editor == editor) m_editor = nullptr;
  });
  if (QLineEdit* line = combo->lineEdit())
    QObject::connect(line, &QLineEdit::textEdited, combo, [this, row, col](const QString& text) {
      OnEditChanged(FromQString(text), row, col);
    });
  if (std::exchange(m_bPopup, false)) QTimer::singleShot(0, combo, [combo] { combo->showPopup(); });
}

void CGXComboBox::OnInitChildren(ROWCOL, ROWCOL, const CRect& rect) {
  if (CGXChild* button = GetButton()) {
    const int width = std::min(16, std::max(0, int(rect.Width()) - 2));
    button->SetRect(CRect(rect.right - 1 - width, rect.top + 1, rect.right - 1, rect.bottom - 1));
  }
}

void CGXComboBox::OnClickedButton(CGXChild*) { DropDown(); }

void CGXComboBox::OnFillDroppedList(std::vector<CString>&, ROWCOL, ROWCOL) {}
void CGXComboBox::OnEditChanged(const CString&, ROWCOL, ROWCOL) {}

BOOL CGXComboBox::DropDown() {
  if (auto* combo = qobject_cast<QComboBox*>(m_editor)) {
    combo->showPopup();
    return TRUE;
  }
  m_bPopup = true;
  if (!Grid() || !Grid()->StartEditing()) m_bPopup = false;
  return m_bPopup || m_editor != nullptr;
}

BOOL CGXComboBox::GetDroppedState() const {
  auto* combo = dynamic_cast<CCellEditCombo*>(m_editor);
  return combo && combo->dropped;
}

// Check boxes

void CGXCheckBox::Draw(CDC* dc, const CRect& rect, ROWCOL row, ROWCOL col, const CGXStyle& style) {
  CGXStyle plain = style;
  plain.SetValue(CString());
  CGXControl::Draw(dc, rect, row, col, plain);
  const int side = std::min<int>(13, std::min(rect.Width(), rect.Height()) - 2);
  if (side <= 4) return;
  const CPoint centre = rect.CenterPoint();
  const CRect box(centre.x - side / 2, centre.y - side / 2, centre.x - side / 2 + side, centre.y - side / 2 + side);
  // The sunken 3D frame and the white well.
  dc->FillSolidRect(&box, GetSysColor(COLOR_WINDOW));
  dc->FillSolidRect(box.left, box.top, box.Width(), 1, GetSysColor(COLOR_BTNSHADOW));
  dc->FillSolidRect(box.left, box.top, 1, box.Height(), GetSysColor(COLOR_BTNSHADOW));
  dc->FillSolidRect(box.left, box.bottom - 1, box.Width(), 1, GetSysColor(COLOR_BTNHIGHLIGHT));
  dc->FillSolidRect(box.right - 1, box.top, 1, box.Height(), GetSysColor(COLOR_BTNHIGHLIGHT));
  if (style.GetValueRef() != u"1") return;
  // The tick: two strokes of 2 pixels.
  const COLORREF ink = GetSysColor(COLOR_WINDOWTEXT);
  const int x0 = box.left + 3, y0 = box.top + side / 2 - 1;
  for (int i = 0; i < 3; ++i) dc->FillSolidRect(x0 + i, y0 + i, 1, 3, ink);
  for (int i = 0; i < side - 8; ++i) dc->FillSolidRect(x0 + 3 + i, y0 + 1 - i, 1, 3, ink);
}

void CGXCheckBox::toggle(ROWCOL row, ROWCOL col) {
  CGXGridCore* grid = Grid();
  if (!grid) return;
  const CGXStyle style = grid->ComposeStyleRowCol(row, col);
  if (style.GetReadOnly() || !style.GetEnabled()) return;
  const CGXStyle value = CGXStyle().SetValue(style.GetValueRef() == u"1" ? u"0" : u"1");
  grid->StoreStyleRowCol(row, col, &value, gxOverride);
}

BOOL CGXCheckBox::LButtonUp(UINT flags, CPoint point, UINT hit) {
  CGXGridCore* grid = Grid();
  ROWCOL row = 0, col = 0;
  if (!grid || grid->HitTest(point, &row, &col) != GX_CELLHIT || grid->GetControl(row, col) != this)
    return CGXControl::LButtonUp(flags, point, hit);
  toggle(row, col);
  return TRUE;
}

BOOL CGXCheckBox::KeyPressed(UINT message, UINT key, UINT, UINT) {
  ROWCOL row = 0, col = 0;
  if (message != WM_CHAR || key != u' ' || !Grid() || !Grid()->GetCurrentCell(&row, &col)) return FALSE;
  toggle(row, col);
  return TRUE;
}
