#include "wizard/CAltPane.h"

#include <QWidget>

CAltPane& CAltPane::operator<<(const AltPaneItem& item) {
  m_items.push_back(item);
  return *this;
}

HWND CAltPane::Window(const AltPaneItem& item) const {
  if (item.hwnd) return item.hwnd;
  CWnd* control = m_pParent ? m_pParent->GetDlgItem(item.id) : nullptr;
  return control ? control->GetSafeHwnd() : m_pParent ? m_pParent->GetSafeHwnd() : nullptr;
}

void CAltPane::Initialize(CWnd* parent) {
  if (!parent || !parent->GetSafeHwnd() || m_items.empty()) return;
  m_pParent = parent;
  QWidget* client = parent->GetSafeHwnd();
  QRect united;
  for (const AltPaneItem& item : m_items) {
    QWidget* window = Window(item);
    const QRect place = window == client ? client->rect()
                                         : QRect(window->mapTo(client, QPoint(0, 0)), window->size());
    united = united.united(place);
  }
  m_rect = CRect(united.left(), united.top(), united.left() + united.width(), united.top() + united.height());
  m_initial = CSize(m_rect.Width(), m_rect.Height());
  for (AltPaneItem& item : m_items) {
    QWidget* window = Window(item);
    const QPoint at = window == client ? QPoint(0, 0) : window->mapTo(client, QPoint(0, 0));
    item.place = CRect(at.x() - m_rect.left, at.y() - m_rect.top, at.x() - m_rect.left + window->width(),
                       at.y() - m_rect.top + window->height());
  }
}

void CAltPane::Move(int left, int top, int right, int bottom) {
  if (m_items.empty()) return;
  const int width = right < 0 ? m_rect.Width() : right - left;
  const int height = bottom < 0 ? m_rect.Height() : bottom - top;
  m_rect = CRect(left, top, left + width, top + height);
  const CSize grown(width - m_initial.cx, height - m_initial.cy);
  for (const AltPaneItem& item : m_items) {
    if (QWidget* window = Window(item))
      window->setGeometry(left + item.place.left, top + item.place.top, item.place.Width() + grown.cx,
                          item.place.Height() + grown.cy);
  }
}

void CAltPane::Show(int showCommand) {
  for (const AltPaneItem& item : m_items) {
    if (QWidget* window = Window(item)) window->setVisible(showCommand != SW_HIDE);
  }
}

void CAltPane::BringToTop() {
  for (const AltPaneItem& item : m_items) {
    if (QWidget* window = Window(item)) window->raise();
  }
}

void CAltPane::Redraw() {
  for (const AltPaneItem& item : m_items) {
    if (QWidget* window = Window(item)) window->repaint();
  }
}
