#include "platform/ui/Controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "EventTranslation.h"
#include "MultiLineEdit.h"
#include "OwnerDrawButton.h"
#include "SortedCombo.h"
#include "platform/gdi/CIcon.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/PaintDC.h"

namespace {
template <class Widget>
Widget* As(HWND widget) {
  return qobject_cast<Widget*>(widget);
}
QString ToQString(LPCWSTR text) { return text ? QString::fromUtf16(text) : QString(); }
CString ToCString(const QString& text) {
  return CString(reinterpret_cast<const WCHAR*>(text.utf16()), static_cast<int>(text.size()));
}
}  // namespace

HICON LoadStandardIcon(UINT id) {
  if (id != IDI_QUESTION || !QApplication::style()) return nullptr;
  const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
  return icon.isNull() ? nullptr : CreateIconFromPicture(icon.pixmap(32, 32).toImage());
}

HICON CStatic::SetIcon(HICON icon) {
  auto* label = As<QLabel>(GetSafeHwnd());
  if (!label) return nullptr;
  if (icon) {
    label->setPixmap(QPixmap::fromImage(icon->Picture()));
  } else {
    label->clear();
  }
  HICON previous = m_icon;
  m_icon = icon;
  return previous;
}

HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
  auto* label = As<QLabel>(GetSafeHwnd());
  if (!label) return nullptr;
  if (bitmap) {
    label->setPixmap(QPixmap::fromImage(bitmap->Pixels()));
  } else {
    label->clear();
  }
  constexpr const char* kShown = "ztBitmap";
  auto* previous = static_cast<HBITMAP>(label->property(kShown).value<void*>());
  label->setProperty(kShown, QVariant::fromValue(static_cast<void*>(bitmap)));
  return previous;
}

namespace {
class CMouseForward : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
      return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (CWnd* wrapper = widget ? CWnd::FromHandle(widget) : nullptr) TranslateEvent(*wrapper, *widget, event);
    return false;
  }
};
}  // namespace

void CButton::ForwardMouseMessages() {
  QWidget* widget = GetSafeHwnd();
  if (!widget || widget->findChild<CMouseForward*>(QString(), Qt::FindDirectChildrenOnly)) return;
  widget->installEventFilter(new CMouseForward(widget));
}

LRESULT CButton::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != BCM_SETIMAGELIST) return CWnd::DefWindowProc(message, wParam, lParam);
  const auto* record = reinterpret_cast<const BUTTON_IMAGELIST*>(lParam);
  auto* button = As<QAbstractButton>(GetSafeHwnd());
  if (!record || !button || record->himl == INVALID_IMAGELIST_VALUE) return FALSE;
  const QImage* first = record->himl ? record->himl->GetImage(0) : nullptr;
  button->setIcon(first ? QIcon(QPixmap::fromImage(*first)) : QIcon());
  if (first) button->setIconSize(first->size());
  return TRUE;
}

int CButton::GetCheck() const {
  if (auto* box = As<QCheckBox>(GetSafeHwnd())) {
    return box->checkState() == Qt::Checked ? BST_CHECKED : box->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                                                                       : BST_UNCHECKED;
  }
  auto* button = As<QAbstractButton>(GetSafeHwnd());
  return button && button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check) {
  if (auto* box = As<QCheckBox>(GetSafeHwnd())) {
    box->setCheckState(check == BST_CHECKED ? Qt::Checked : check == BST_INDETERMINATE ? Qt::PartiallyChecked : Qt::Unchecked);
  } else if (auto* button = As<QAbstractButton>(GetSafeHwnd()); button && button->isCheckable()) {
    if (check == BST_CHECKED || !button->isChecked()) {
      button->setChecked(check == BST_CHECKED);
      return;
    }
    // Qt keeps one radio button of a group checked; Windows lets a program clear them all.
    QButtonGroup* group = button->group();
    const bool exclusive = group ? group->exclusive() : button->autoExclusive();
    if (group) group->setExclusive(false);
    else button->setAutoExclusive(false);
    button->setChecked(false);
    if (group) group->setExclusive(exclusive);
    else button->setAutoExclusive(exclusive);
  }
}

// A multi-line edit counts positions in its own text, whose lines end in one character.
void CEdit::GetSel(int& start, int& end) const {
  start = end = 0;
  if (auto* edit = As<QLineEdit>(GetSafeHwnd()); edit && edit->hasSelectedText()) {
    start = int(edit->selectionStart());
    end = int(edit->selectionEnd());
  } else if (auto* lines = dynamic_cast<CMultiLineEdit*>(GetSafeHwnd())) {
    const QTextCursor cursor = lines->textCursor();
    start = cursor.selectionStart();
    end = cursor.selectionEnd();
  }
}

void CEdit::SetSel(int start, int end) {
  if (auto* lines = dynamic_cast<CMultiLineEdit*>(GetSafeHwnd())) {
    const int length = int(lines->toPlainText().size());
    const int from = std::clamp(start, 0, length), to = end < 0 ? length : std::clamp(end, from, length);
    QTextCursor cursor = lines->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    lines->setTextCursor(cursor);
    return;
  }
  auto* edit = As<QLineEdit>(GetSafeHwnd());
  if (!edit) return;
  const int length = int(edit->text().size());
  const int from = std::clamp(start, 0, length), to = end < 0 ? length : std::clamp(end, from, length);
  edit->setSelection(from, to - from);
}

void CEdit::Copy() {
  if (auto* edit = As<QLineEdit>(GetSafeHwnd())) edit->copy();
  if (auto* lines = dynamic_cast<CMultiLineEdit*>(GetSafeHwnd())) lines->copy();
}

void CEdit::Cut() {
  if (auto* edit = As<QLineEdit>(GetSafeHwnd())) edit->cut();
  if (auto* lines = dynamic_cast<CMultiLineEdit*>(GetSafeHwnd())) lines->cut();
}

void CEdit::Paste() {
  if (auto* edit = As<QLineEdit>(GetSafeHwnd())) edit->paste();
  if (auto* lines = dynamic_cast<CMultiLineEdit*>(GetSafeHwnd())) lines->paste();
}

void CEdit::Clear() {
  if (auto* edit = As<QLineEdit>(GetSafeHwnd())) edit->del();
  if (auto* lines = dynamic_cast<CMultiLineEdit*>(GetSafeHwnd())) lines->textCursor().removeSelectedText();
}

void CEdit::SetReadOnly(BOOL readOnly) {
  if (auto* edit = As<QLineEdit>(GetSafeHwnd())) edit->setReadOnly(readOnly);
  if (auto* lines = dynamic_cast<CMultiLineEdit*>(GetSafeHwnd())) lines->setReadOnly(readOnly);
}

void CEdit::LimitText(int limit) {
  if (auto* edit = As<QLineEdit>(GetSafeHwnd())) edit->setMaxLength(limit > 0 ? limit : 32767);
}

BOOL CEdit::GetModify() const {
  if (const auto* lines = dynamic_cast<const CMultiLineEdit*>(GetSafeHwnd())) return lines->document()->isModified();
  const auto* edit = As<QLineEdit>(GetSafeHwnd());
  return edit && edit->isModified();
}

void CEdit::SetModify(BOOL modified) {
  if (auto* edit = As<QLineEdit>(GetSafeHwnd())) edit->setModified(modified);
  if (auto* lines = dynamic_cast<CMultiLineEdit*>(GetSafeHwnd())) lines->document()->setModified(modified);
}

int CComboBox::AddString(LPCWSTR text) {
  auto* combo = As<QComboBox>(GetSafeHwnd());
  if (!combo || !combo->property(kSortedProperty).toBool()) return InsertString(-1, text);
  // A sorted box places the string before the first that sorts after it, case aside.
  const QString added = ToQString(text);
  int at = 0;
  while (at < combo->count() && combo->itemText(at).compare(added, Qt::CaseInsensitive) <= 0) ++at;
  return InsertString(at, text);
}

int CComboBox::InsertString(int index, LPCWSTR text) {
  auto* combo = As<QComboBox>(GetSafeHwnd());
  if (!combo || index > combo->count()) return CB_ERR;
  const QSignalBlocker quiet(combo);
  const int at = index < 0 ? combo->count() : index;
  combo->insertItem(at, ToQString(text));
  // A list without a selection shows none, as the Windows control does.
  if (combo->count() == 1 && !combo->isEditable()) combo->setCurrentIndex(-1);
  return at;
}

int CComboBox::DeleteString(int index) {
  auto* combo = As<QComboBox>(GetSafeHwnd());
  if (!combo || index < 0 || index >= combo->count()) return CB_ERR;
  const QSignalBlocker quiet(combo);
  combo->removeItem(index);
  return combo->count();
}

void CComboBox::ResetContent() {
  if (auto* combo = As<QComboBox>(GetSafeHwnd())) {
    const QSignalBlocker quiet(combo);
    combo->clear();
  }
}

int CComboBox::GetCount() const {
  auto* combo = As<QComboBox>(GetSafeHwnd());
  return combo ? combo->count() : CB_ERR;
}

int CComboBox::GetCurSel() const {
  auto* combo = As<QComboBox>(GetSafeHwnd());
  return combo && combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
}

int CComboBox::SetCurSel(int index) {
  auto* combo = As<QComboBox>(GetSafeHwnd());
  if (!combo) return CB_ERR;
  const QSignalBlocker quiet(combo);
  const bool valid = index >= 0 && index < combo->count();
  combo->setCurrentIndex(valid ? index : -1);
  return valid ? index : CB_ERR;
}

int CComboBox::GetLBText(int index, CString& text) const {
  auto* combo = As<QComboBox>(GetSafeHwnd());
  if (!combo || index < 0 || index >= combo->count()) return CB_ERR;
  text = ToCString(combo->itemText(index));
  return text.GetLength();
}

int CComboBox::FindStringExact(int start, LPCWSTR text) const {
  auto* combo = As<QComboBox>(GetSafeHwnd());
  if (!combo) return CB_ERR;
  const QString wanted = ToQString(text);
  // From the item after `start`, round to the beginning, without regard to case.
  for (int step = 1; step <= combo->count(); ++step) {
    const int index = (start + step) % combo->count();
    if (combo->itemText(index).compare(wanted, Qt::CaseInsensitive) == 0) return index;
  }
  return CB_ERR;
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  auto* combo = As<QComboBox>(GetSafeHwnd());
  if (!combo || index < 0 || index >= combo->count()) return CB_ERR;
  combo->setItemData(index, QVariant::fromValue<qulonglong>(data));
  return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const {
  auto* combo = As<QComboBox>(GetSafeHwnd());
  return combo ? DWORD_PTR(combo->itemData(index).toULongLong()) : 0;
}

int CListBox::AddString(LPCWSTR text) { return InsertString(-1, text); }

int CListBox::InsertString(int index, LPCWSTR text) {
  auto* list = As<QListWidget>(GetSafeHwnd());
  if (!list || index > list->count()) return LB_ERR;
  const QSignalBlocker quiet(list);
  const int at = index < 0 ? list->count() : index;
  list->insertItem(at, ToQString(text));
  return at;
}

int CListBox::DeleteString(int index) {
  auto* list = As<QListWidget>(GetSafeHwnd());
  if (!list || index < 0 || index >= list->count()) return LB_ERR;
  const QSignalBlocker quiet(list);
  delete list->takeItem(index);
  return list->count();
}

void CListBox::ResetContent() {
  if (auto* list = As<QListWidget>(GetSafeHwnd())) {
    const QSignalBlocker quiet(list);
    list->clear();
  }
}

int CListBox::GetCount() const {
  auto* list = As<QListWidget>(GetSafeHwnd());
  return list ? list->count() : LB_ERR;
}

int CListBox::GetCurSel() const {
  auto* list = As<QListWidget>(GetSafeHwnd());
  return list && list->currentRow() >= 0 && list->currentItem()->isSelected() ? list->currentRow() : LB_ERR;
}

int CListBox::SetCurSel(int index) {
  auto* list = As<QListWidget>(GetSafeHwnd());
  if (!list) return LB_ERR;
  const QSignalBlocker quiet(list);
  const bool valid = index >= 0 && index < list->count();
  list->setCurrentRow(valid ? index : -1);
  if (!valid) list->clearSelection();
  return valid ? index : LB_ERR;
}

int CListBox::GetText(int index, CString& text) const {
  auto* list = As<QListWidget>(GetSafeHwnd());
  if (!list || index < 0 || index >= list->count()) return LB_ERR;
  text = ToCString(list->item(index)->text());
  return text.GetLength();
}

int CListBox::SetItemData(int index, DWORD_PTR data) {
  auto* list = As<QListWidget>(GetSafeHwnd());
  if (!list || index < 0 || index >= list->count()) return LB_ERR;
  list->item(index)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(data));
  return 0;
}

int CListBox::GetSelCount() const {
  auto* list = As<QListWidget>(GetSafeHwnd());
  return list ? int(list->selectedItems().size()) : LB_ERR;
}

int CListBox::GetSelItems(int maxItems, int* items) const {
  auto* list = As<QListWidget>(GetSafeHwnd());
  if (!list || !items) return LB_ERR;
  int count = 0;
  for (int i = 0; i < list->count() && count < maxItems; ++i)
    if (list->item(i)->isSelected()) items[count++] = i;
  return count;
}

int CListBox::SetSel(int index, BOOL select) {
  auto* list = As<QListWidget>(GetSafeHwnd());
  if (!list || index >= list->count()) return LB_ERR;
  const QSignalBlocker quiet(list);
  for (int i = index < 0 ? 0 : index; i < (index < 0 ? list->count() : index + 1); ++i) list->item(i)->setSelected(select);
  return 0;
}

DWORD_PTR CListBox::GetItemData(int index) const {
  auto* list = As<QListWidget>(GetSafeHwnd());
  QListWidgetItem* item = list ? list->item(index) : nullptr;
  return item ? DWORD_PTR(item->data(Qt::UserRole).toULongLong()) : 0;
}

int CListBox::GetSel(int index) const {
  auto* list = As<QListWidget>(GetSafeHwnd());
  QListWidgetItem* item = list ? list->item(index) : nullptr;
  return item ? (item->isSelected() ? 1 : 0) : LB_ERR;
}

namespace {
QScrollBar* Slider(HWND widget) { return qobject_cast<QScrollBar*>(widget); }
}  // namespace

void CScrollBar::SetScrollRange(int lower, int upper, BOOL) {
  if (QScrollBar* bar = Slider(GetSafeHwnd())) bar->setRange(lower, std::max(lower, upper));
}

void CScrollBar::GetScrollRange(int* lower, int* upper) const {
  QScrollBar* bar = Slider(GetSafeHwnd());
  if (lower) *lower = bar ? bar->minimum() : 0;
  if (upper) *upper = bar ? bar->maximum() : 0;
}

int CScrollBar::SetScrollPos(int position, BOOL) {
  QScrollBar* bar = Slider(GetSafeHwnd());
  if (!bar) return 0;
  const int previous = bar->value();
  bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
  return previous;
}

int CScrollBar::GetScrollPos() const {
  QScrollBar* bar = Slider(GetSafeHwnd());
  return bar ? bar->value() : 0;
}

namespace {
QProgressBar* Bar(HWND widget) { return qobject_cast<QProgressBar*>(widget); }
}  // namespace

void CProgressCtrl::SetRange32(int lower, int upper) {
  if (QProgressBar* bar = Bar(GetSafeHwnd())) bar->setRange(lower, upper);
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
  lower = upper = 0;
  if (QProgressBar* bar = Bar(GetSafeHwnd())) {
    lower = bar->minimum();
    upper = bar->maximum();
  }
}

namespace {
constexpr const char* kStep = "ztStep";
constexpr int kDefaultStep = 10;
}  // namespace

int CProgressCtrl::SetPos(int position) {
  QProgressBar* bar = Bar(GetSafeHwnd());
  if (!bar) return 0;
  const int previous = GetPos();
  bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
  return previous;
}

int CProgressCtrl::GetPos() const {
  QProgressBar* bar = Bar(GetSafeHwnd());
  // A bar that was never set reports the bottom of its range, as the Windows control does.
  return bar ? std::max(bar->value(), bar->minimum()) : 0;
}

int CProgressCtrl::SetStep(int step) {
  QProgressBar* bar = Bar(GetSafeHwnd());
  if (!bar) return 0;
  const QVariant previous = bar->property(kStep);
  bar->setProperty(kStep, step);
  return previous.isValid() ? previous.toInt() : kDefaultStep;
}

int CProgressCtrl::StepIt() {
  QProgressBar* bar = Bar(GetSafeHwnd());
  if (!bar) return 0;
  const QVariant step = bar->property(kStep);
  const int previous = GetPos();
  int next = previous + (step.isValid() ? step.toInt() : kDefaultStep);
  if (next > bar->maximum()) next = bar->minimum() + (next - bar->maximum());
  bar->setValue(std::clamp(next, bar->minimum(), bar->maximum()));
  return previous;
}

void COwnerDrawButton::paintEvent(QPaintEvent*) {
  auto* button = dynamic_cast<CButton*>(CWnd::FromHandle(this));
  if (!button) return;
  CPaintDC dc(button);
  UINT state = 0;
  if (isDown()) state |= ODS_SELECTED;
  if (!isEnabled()) state |= ODS_DISABLED;
  if (hasFocus()) state |= ODS_FOCUS;
  DRAWITEMSTRUCT item{ODT_BUTTON, UINT(button->GetDlgCtrlID()), 0, ODA_DRAWENTIRE, state, this, &dc,
                      RECT{0, 0, width(), height()}, 0};
  button->DrawItem(&item);
}
