#include "ZTViewCtrl/SizeDialog.h"

#include <QSizeGrip>
#include <QStatusBar>
#include <QWidget>

BEGIN_MESSAGE_MAP(CSizeDialog, CHelpDlg)
ON_WM_SIZE()
END_MESSAGE_MAP()

CSizeDialog::CSizeDialog(UINT templateId, CWnd* parent, bool statusBar) : CHelpDlg(templateId, parent), m_statusBar(statusBar) {}

CSizeDialog::CSizeDialog(const DLGTEMPLATE& dialogTemplate, CWnd* parent, bool statusBar)
    : CHelpDlg(dialogTemplate, parent), m_statusBar(statusBar) {}

BOOL CSizeDialog::OnInitDialog() {
  QWidget* dialog = GetSafeHwnd();
  // The template's size is the least the dialog may have.
  const QSize size = dialog->size();
  dialog->setMinimumSize(size);
  dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  dialog->setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, false);
  if (m_statusBar) {
    auto* bar = new QStatusBar(dialog);
    bar->setSizeGripEnabled(true);
    m_grip = bar;
  } else {
    m_grip = new QSizeGrip(dialog);
  }
  m_grip->show();
  PlaceGrip();
  return CHelpDlg::OnInitDialog();
}

void CSizeDialog::OnSize(UINT, int, int) { PlaceGrip(); }

void CSizeDialog::PlaceGrip() {
  QWidget* dialog = GetSafeHwnd();
  if (!m_grip || !dialog) return;
  const QSize hint = m_grip->sizeHint();
  if (m_statusBar) {
    m_grip->setGeometry(0, dialog->height() - hint.height(), dialog->width(), hint.height());
  } else {
    m_grip->setGeometry(dialog->width() - hint.width(), dialog->height() - hint.height(), hint.width(), hint.height());
  }
}

CRect CSizeDialog::GetGripRect() const {
  if (!m_grip || !GetSafeHwnd()) return CRect();
  const QRect place = m_grip->geometry();
  return CRect(place.left(), place.top(), place.left() + place.width(), place.top() + place.height());
}
