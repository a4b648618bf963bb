#pragma once
// The edit of a dialog template made with ES_MULTILINE: several lines, wrapped at the edit's
// width unless it scrolls sideways, its scroll bars from WS_VSCROLL and WS_HSCROLL. Tab moves on
// to the next control; Enter goes to the dialog's default button unless the edit was made with
// ES_WANTRETURN (Ctrl+Enter always starts a new line). Its text has "\r\n" line ends, as the
// Windows control's has.
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "platform/ui/WindowStyles.h"

class CMultiLineEdit : public QPlainTextEdit {
public:
  CMultiLineEdit(DWORD style, QWidget* parent) : QPlainTextEdit(parent), m_wantReturn(style & ES_WANTRETURN) {
    setTabChangesFocus(true);
    setReadOnly(style & ES_READONLY);
    const bool sideways = style & (ES_AUTOHSCROLL | WS_HSCROLL);
    setLineWrapMode(sideways ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(style & WS_VSCROLL ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(style & WS_HSCROLL ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  }

  // Both "\r\n" and a lone "\n" end a line.
  static QString FromWindowsText(QString text) { return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }
  static QString ToWindowsText(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n")); }

protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !m_wantReturn && !(event->modifiers() & Qt::ControlModifier)) {
      event->ignore();
      return;
    }
    if (enter) {
      if (!isReadOnly()) insertPlainText(QStringLiteral("\n"));
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }

private:
  bool m_wantReturn;
};
