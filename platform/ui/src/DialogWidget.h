#pragma once
// The Qt side of a dialog or a property sheet: every way of closing it goes through the window's
// commands (Enter is IDOK; Escape, the close box and reject are IDCANCEL).
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>

#include "EventTranslation.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Wnd.h"

class CDialogWidget : public QDialog {
public:
  CDialogWidget(CWnd& owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}
  void reject() override { m_owner.SendMessage(WM_COMMAND, IDCANCEL, 0); }

protected:
  // A dialog learns of its size changes (WM_SIZE) like any window.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::Resize) TranslateEvent(m_owner, *this, event);
    return QDialog::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        m_owner.SendMessage(WM_COMMAND, IDOK, 0);
        break;
      case Qt::Key_Escape:
        m_owner.SendMessage(WM_COMMAND, IDCANCEL, 0);
        break;
      default:
        QDialog::keyPressEvent(event);
    }
  }
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    m_owner.SendMessage(WM_COMMAND, IDCANCEL, 0);
  }

private:
  CWnd& m_owner;
};

// The window flags of a dialog's style.
Qt::WindowFlags DialogFlags(DWORD style);
