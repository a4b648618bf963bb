#pragma once
// The save dialog answered as a user would, once it shows.
#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <utility>

#include "ImportFixture.h"
#include "platform/ui/FileDialog.h"

// Answers the save dialog when it opens: a name typed into it, or Cancel for an empty one.
class CSaveDialogAnswer {
public:
  explicit CSaveDialogAnswer(std::string name) : m_name(std::move(name)) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      auto* dialog = dynamic_cast<CFileDialog*>(CWnd::FromHandle(QApplication::activeModalWidget()));
      if (!dialog || !dialog->GetSafeHwnd()->isVisible()) return;
      m_timer.stop();
      title = Narrow(dialog->GetWindowText());
      if (m_name.empty()) return dialog->EndDialog(IDCANCEL);
      qobject_cast<QLineEdit*>(dialog->GetDlgItem(IDC_FD_NAME)->GetSafeHwnd())->setText(QString::fromStdString(m_name));
      qobject_cast<QToolButton*>(dialog->GetDlgItem(IDOK)->GetSafeHwnd())->click();
    });
    m_timer.start(5);
  }
  std::string title;

private:
  std::string m_name;
  QTimer m_timer;
};
