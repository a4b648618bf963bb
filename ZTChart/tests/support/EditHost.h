#pragma once
// A shown top-level window to hold the edit controls of a test, and keys and clicks given the way a
// user gives them: to the focused widget, through the key filter and the control's messages.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextEdit>

#include "platform/ui/RichEditCtrl.h"

class CEditHost : public CWnd {
public:
  CEditHost() {
    Create(nullptr, u"host", WS_OVERLAPPED, RECT{0, 0, 400, 300}, nullptr, 0);
    ShowWindow(SW_SHOW);
  }
  ~CEditHost() override { DestroyWindow(); }
};

inline void Focus(CRichEditCtrl& edit) {
  edit.Widget()->setFocus();
  QApplication::setActiveWindow(edit.Widget()->window());
}

inline void Key(CRichEditCtrl& edit, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
  Focus(edit);
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(QApplication::focusWidget(), &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QApplication::sendEvent(QApplication::focusWidget(), &release);
}

inline void Type(CRichEditCtrl& edit, const QString& text) {
  for (const QChar ch : text) Key(edit, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
}

// Rich text and its plain form on the clipboard, as a word processor puts them there.
inline void PutRichTextOnClipboard(const QString& plain, const QByteArray& rtf) {
  auto* data = new QMimeData;
  data->setText(plain);
  data->setData("text/rtf", rtf);
  data->setHtml("<b>" + plain + "</b>");
  QApplication::clipboard()->setMimeData(data);
}

inline void Click(CRichEditCtrl& edit, QPoint at) {
  QWidget* viewport = edit.Widget()->viewport();
  const QPointF global = viewport->mapToGlobal(QPointF(at));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);
}

inline std::u16string Text(const CRichEditCtrl& edit) { return edit.GetWindowText().str(); }
