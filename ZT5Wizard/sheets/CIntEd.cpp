#include "sheets/CIntEd.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QString>

namespace {

class CDigitsOnlyFilter : public QObject {
protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.isEmpty()) return false;  // moving keys and the like
    return !CIntEd::Accepts(char16_t(text.at(0).unicode()));
  }
};

}  // namespace

CIntEd::CIntEd() = default;
CIntEd::~CIntEd() = default;

bool CIntEd::Accepts(char16_t c) { return (c >= u'0' && c <= u'9') || c == 8 || c == 3 || c == 22 || c == 24 || c == 26; }

BOOL CIntEd::AttachEdit(QLineEdit* edit) {
  if (!edit) return FALSE;
  Attach(edit);
  m_digitsOnly = std::make_unique<CDigitsOnlyFilter>();
  edit->installEventFilter(m_digitsOnly.get());
  return TRUE;
}
