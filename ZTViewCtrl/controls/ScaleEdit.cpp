#include "ZTViewCtrl/ScaleDialog.h"

#include <QLineEdit>
#include <QObject>

namespace {

// The dialog's control of the id, or null.
HWND DialogItem(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  return item ? item->GetSafeHwnd() : nullptr;
}

}  // namespace

CScaleEdit::CScaleEdit() : CEdit(nullptr) {}

CScaleEdit::~CScaleEdit() = default;

BOOL CScaleEdit::SubclassDlgItem(int id, CWnd* dialog) {
  auto* edit = qobject_cast<QLineEdit*>(DialogItem(id, dialog));
  if (!edit) return FALSE;
  Attach(edit);
  SetDlgCtrlID(id);
  m_typing = std::make_unique<QObject>();
  QObject::connect(edit, &QLineEdit::textEdited, m_typing.get(), [this] { OnTyped(); });
  return TRUE;
}

void CScaleEdit::SetScale(int scale, bool updateText) {
  m_holder.m_iScale = scale;
  if (updateText) SetWindowText(CScaleHolder::ScaleToStr(scale));
}

bool CScaleEdit::Increment(int step) {
  const int scale = m_holder.GetScale() + step;
  if (!m_holder.VerifyScale(scale, false)) return false;
  SetScale(scale);
  return true;
}

bool CScaleEdit::Decrement(int step) { return Increment(-step); }

void CScaleEdit::OnDeltaPos(const NMUPDOWN& change) {
  if (change.iDelta <= 0) {
    Increment(1);
  } else {
    Decrement(1);
  }
}

void CScaleEdit::OnTyped() {
  int scale = 0;
  if (CScaleHolder::StrToScale(GetWindowText(), scale, false)) m_holder.SetScale(scale);
}

bool CScaleEdit::Validate() {
  CString text = GetWindowText();
  int scale = 0;
  if (text.Trim().IsEmpty() || !CScaleHolder::StrToScale(text, scale, true)) {
    SetWindowText(CScaleHolder::ScaleToStr(m_holder.GetScale()));
    return false;
  }
  if (!m_holder.VerifyScale(scale, true)) return false;
  m_holder.SetScale(scale);
  SetWindowText(CScaleHolder::ScaleToStr(scale));
  return true;
}

BOOL CScaleEdit::PreTranslateMessage(MSG* message) {
  if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN && !Validate()) return TRUE;
  return CEdit::PreTranslateMessage(message);
}

BOOL CScaleRadio::SubclassDlgItem(int id, CWnd* dialog) {
  HWND button = DialogItem(id, dialog);
  if (!button) return FALSE;
  Attach(button);
  SetDlgCtrlID(id);
  return TRUE;
}
