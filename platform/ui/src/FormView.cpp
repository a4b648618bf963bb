#include "platform/ui/FormView.h"

#include <QScrollArea>
#include <QWidget>

CFormView::~CFormView() {
  // The frame owns the form's widget; the dialog lets go of it first.
  DestroyWindow();
  delete m_frame.data();
}

BOOL CFormView::CreateForm(CWnd* parent, const CRect& rect) {
  if (GetSafeHwnd() || !GetTemplate()) return FALSE;
  QWidget* owner = parent ? parent->GetSafeHwnd() : nullptr;
  m_frame = new QScrollArea(owner);
  m_frame->setFrameShape(QFrame::NoFrame);
  m_frame->setWidgetResizable(true);
  if (!CreateDialogWindow(m_frame, true)) {
    delete m_frame.data();
    return FALSE;
  }
  QWidget* form = GetSafeHwnd();
  const QSize size = form->size();
  m_templateSize = CSize(size.width(), size.height());
  form->setMinimumSize(size);
  form->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  m_frame->setWidget(form);
  MoveFrame(rect);
  m_frame->show();
  OnInitDialog();
  return TRUE;
}

void CFormView::MoveFrame(const CRect& rect) {
  if (m_frame) m_frame->setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
}

CRect CFormView::GetFrameRect() const {
  if (!m_frame) return CRect();
  const QRect place = m_frame->geometry();
  return CRect(place.left(), place.top(), place.left() + place.width(), place.top() + place.height());
}

void CFormView::SetScrolling(bool on) {
  if (!m_frame) return;
  const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
  m_frame->setHorizontalScrollBarPolicy(policy);
  m_frame->setVerticalScrollBarPolicy(policy);
}
