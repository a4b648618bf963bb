#include "sheets/designer/TextBoxEdit.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "platform/gdi/CFont.h"
#include "platform/ui/QtFont.h"
#include "platform/ui/WindowStyles.h"

namespace {
constexpr UINT WM_AUTOEDIT_END = 0x929;
}

class CTextBoxEdit::CEvents : public QObject {
public:
  explicit CEvents(CTextBoxEdit& edit) : m_edit(edit) {}

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) {
      m_edit.Finish(true);
    } else if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
      const int code = static_cast<QKeyEvent*>(event)->key();
      if (code != Qt::Key_Return && code != Qt::Key_Enter && code != Qt::Key_Escape) return false;
      event->accept();
      if (event->type() == QEvent::KeyPress) m_edit.Finish(code != Qt::Key_Escape);
      return true;
    }
    return false;
  }

private:
  CTextBoxEdit& m_edit;
};

CTextBoxEdit::CTextBoxEdit() = default;
CTextBoxEdit::~CTextBoxEdit() {
  if (auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd())) line->removeEventFilter(m_events.get());
}

BOOL CTextBoxEdit::CreateEditor(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  auto* line = new QLineEdit(parent ? parent->GetSafeHwnd() : nullptr);
  line->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  line->setTextMargins(0, 0, 0, 0);
  line->setFrame(false);
  if (!CreateOn(line, u"", style, rect, id)) return FALSE;
  m_events = std::make_unique<CEvents>(*this);
  line->installEventFilter(m_events.get());
  line->setVisible(style & WS_VISIBLE);
  return TRUE;
}

void CTextBoxEdit::Begin(const CString& text, const RECT& rect, CFont* font) {
  auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd());
  if (!line) return;
  if (font) {
    LOGFONT logfont{};
    font->GetLogFont(&logfont);
    line->setFont(QFontFromLogFont(logfont));
  }
  line->setText(QString::fromUtf16(text.GetString(), text.GetLength()));
  MoveWindow(rect);
  m_editing = true;
  ShowWindow(SW_SHOW);
  line->setFocus();
}

CString CTextBoxEdit::Text() const {
  auto* line = qobject_cast<QLineEdit*>(GetSafeHwnd());
  if (!line) return {};
  const QString text = line->text();
  return CString(reinterpret_cast<const WCHAR*>(text.utf16()), text.size());
}

void CTextBoxEdit::Finish(bool keep) {
  if (!m_editing) return;
  m_editing = false;
  ShowWindow(SW_HIDE);
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_AUTOEDIT_END, keep ? 1 : 0, LPARAM(GetSafeHwnd()));
}
