#include "ZTViewCtrl/NumberEdits.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <algorithm>
#include <cmath>
#include <string>

#include "VLZtxx/CFixedLocaleInfo.h"
#include "ZTViewCtrl/XChartApp.h"
#include "controls/NumberText.h"
#include "platform/ResModule.h"
#include "platform/ui/Beep.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr UINT IDS_INTEGER_NOT_VALID = 12607, IDS_INTEGER_RANGE = 12608;
constexpr WCHAR kCopy = 3, kPaste = 22, kCut = 24, kUndo = 26, kBackspace = 8;

// The user's locale: the application's when it is a hub, else the fixed one.
XLocaleInfo& UserLocale() {
  static CFixedLocaleInfo fixed;
  XChartApp* app = AfxGetChartApp();
  XLocaleInfo* locale = app ? app->getLocaleInfo() : nullptr;
  return locale ? *locale : fixed;
}

QLineEdit* LineEdit(int id, CWnd* dialog) {
  CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
  return item ? qobject_cast<QLineEdit*>(item->GetSafeHwnd()) : nullptr;
}

// Offers the edit's key presses to its CDblEd.
class CKeyFilter : public QObject {
public:
  explicit CKeyFilter(CDblEd& edit) : m_edit(edit) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::KeyPress && m_edit.OnKey(static_cast<QKeyEvent*>(event));
  }

private:
  CDblEd& m_edit;
};

}  // namespace

// ---- CDblEd

CDblEd::CDblEd() : CEdit(nullptr) {
  m_parser.Init(u"-", UserLocale());
  m_parser.SetThousand(u"");
  m_decimal = m_parser.GetDecimal();
}

CDblEd::~CDblEd() = default;

BOOL CDblEd::SubclassDlgItem(int id, CWnd* dialog) {
  QLineEdit* edit = LineEdit(id, dialog);
  if (!edit) return FALSE;
  Attach(edit);
  SetDlgCtrlID(id);
  m_keys = std::make_unique<CKeyFilter>(*this);
  edit->installEventFilter(m_keys.get());
  return TRUE;
}

double CDblEd::GetValue() {
  double value = 0;
  return CZTParser::Success(m_parser.ParseAnyFmt(GetWindowText().GetString(), value)) ? value : 0;
}

void CDblEd::SetValue(const double& value) { SetText(m_unit.Round(value, 8)); }

void CDblEd::SetText(CString text) {
  text.Replace(u".", m_decimal.GetString());
  SetWindowText(text);
}

void CDblEd::setTxtUnit(CWnd* dialog, UINT id) {
  if (CWnd* label = dialog ? dialog->GetDlgItem(int(id)) : nullptr)
    label->SetWindowText(CString(u"[") + m_unit.GetShortString() + u"]");
}

bool CDblEd::accepted(WCHAR c) const {
  return c == kBackspace || (c >= u'0' && c <= u'9') || c == kCopy || c == kPaste || c == kCut || c == kUndo ||
         c == u'-' || c == u'/' || c == u' ' || m_decimal.Find(c) >= 0 || (m_bDateFormat && c == u'.');
}

bool CDblEd::OnKey(QKeyEvent* key) {
  auto* edit = qobject_cast<QLineEdit*>(GetSafeHwnd());
  const QString typed = key->text();
  // Keys without a character, and those the dialog acts on, pass untouched.
  if (!edit || m_bSimpleEdit || m_bInKey || typed.size() != 1 || typed[0] == u'\r' || typed[0] == u'\t' ||
      typed[0] == u'\x1b')
    return false;
  if (!accepted(typed[0].unicode())) {
    MessageBeep();
    return true;
  }
  const QString before = edit->text();
  const int beforeStart = edit->hasSelectedText() ? int(edit->selectionStart()) : edit->cursorPosition();
  const int beforeEnd = edit->hasSelectedText() ? int(edit->selectionEnd()) : beforeStart;
  m_bInKey = true;
  static_cast<QObject*>(edit)->event(key);
  CString text = GetWindowText();
  int start = edit->hasSelectedText() ? int(edit->selectionStart()) : edit->cursorPosition();
  int end = edit->hasSelectedText() ? int(edit->selectionEnd()) : start;
  const CString applied = text;
  if (CheckStringValid(text, start, end)) {
    if (text != applied) {
      SetWindowText(text);
      edit->setSelection(start, end - start);
    }
  } else if (!m_bDateFormat) {
    edit->setText(before);
    edit->setSelection(beforeStart, beforeEnd - beforeStart);
    MessageBeep();
  }
  m_bInKey = false;
  return true;
}

bool CDblEd::CheckStringValid(CString& text, int& selStart, int& selEnd) {
  const int whole = m_decimal.GetLength();
  if (whole >= 2) {
    for (int i = 0; i < text.GetLength();) {
      int run = 0;
      while (i + run < text.GetLength() && m_decimal.Find(text[i + run]) >= 0) ++run;
      if (run > 0 && run < whole) {
        text = text.Left(i) + m_decimal + text.Mid(i + run);
        if (selStart >= i + run) selStart += whole - run;
        if (selEnd >= i + run) selEnd += whole - run;
        run = whole;
      }
      i += std::max(run, 1);
    }
  }
  double value = 0;
  if (CZTParser::Failure(m_parser.ParseAnyFmt(text.GetString(), value))) return false;
  return IsEnableMinus() || !std::signbit(value);
}

// ---- CDigitalEdit

CDigitalEdit::CDigitalEdit(int value, int min, int max) : CEdit(nullptr), m_iValue(value), m_iMin(min), m_iMax(max) {}

BOOL CDigitalEdit::SubclassDlgItem(int id, CWnd* dialog) {
  QLineEdit* edit = LineEdit(id, dialog);
  if (!edit) return FALSE;
  Attach(edit);
  SetDlgCtrlID(id);
  return TRUE;
}

void CDigitalEdit::SetMinMax(int min, int max) {
  m_iMin = min;
  m_iMax = max;
}

void CDigitalEdit::SetValue(int value) {
  if (value < m_iMin || value > m_iMax) return;
  m_iValue = value;
  SetWindowText(FromUtf8(std::to_string(value)));
}

void CDigitalEdit::reportRange() {
  SetSel(0, -1);
  SetFocus();
  CString format = m_format;
  if (format.IsEmpty()) AfxLoadString(IDS_INTEGER_RANGE, format);
  AfxMessageBox(FormatNumbers(format, {m_iMin, m_iMax}).GetString(), MB_OK | MB_ICONEXCLAMATION);
}

bool CDigitalEdit::Verify(bool report) {
  CString text = GetWindowText();
  text.Trim();
  if (text.IsEmpty()) {
    if (report) reportRange();
    return false;
  }
  bool digits = true;
  long long number = 0;
  for (int i = 0; i < text.GetLength() && digits; ++i) {
    digits = text[i] >= u'0' && text[i] <= u'9';
    number = std::min(number * 10 + (text[i] - u'0'), 1LL << 40);  // far beyond any int range
  }
  if (!digits) {
    if (report) {
      SetSel(0, -1);
      SetFocus();
      AfxMessageBox(IDS_INTEGER_NOT_VALID, MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
  }
  if (number >= m_iMin && number <= m_iMax) {
    m_iValue = int(number);
    return true;
  }
  if (report) {
    reportRange();
  } else {
    m_iValue = int(std::clamp<long long>(number, m_iMin, m_iMax));
  }
  return false;
}

bool CDigitalEdit::GetValue(int& value) {
  if (!Verify(false)) return false;
  value = m_iValue;
  return true;
}

void CDigitalEdit::Up(int step) {
  Verify(false);
  SetValue(m_iValue + step);
}
