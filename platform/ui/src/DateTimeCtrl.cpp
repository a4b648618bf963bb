#include "platform/ui/DateTimeCtrl.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QWidget>

BOOL CDateTimeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CWnd::Create(nullptr, nullptr, style | WS_CHILD, rect, parent, id)) return FALSE;
  auto* row = new QHBoxLayout(GetSafeHwnd());
  row->setContentsMargins(0, 0, 0, 0);
  m_hasDate = new QCheckBox(GetSafeHwnd());
  m_date = new QDateEdit(GetSafeHwnd());
  m_date->setCalendarPopup(true);
  m_date->setDisplayFormat(QStringLiteral("M/d/yyyy"));
  row->addWidget(m_hasDate);
  row->addWidget(m_date, 1);
  QObject::connect(m_hasDate, &QCheckBox::toggled, m_date, &QWidget::setEnabled);
  SetNoDate();
  return TRUE;
}

bool CDateTimeCtrl::GetDate(int& year, int& month, int& day) const {
  if (!m_hasDate || !m_hasDate->isChecked()) return false;
  const QDate date = m_date->date();
  year = date.year();
  month = date.month();
  day = date.day();
  return true;
}

bool CDateTimeCtrl::SetDate(int year, int month, int day) {
  const QDate date(year, month, day);
  if (!m_date || !date.isValid()) return false;
  m_date->setDate(date);
  m_hasDate->setChecked(true);
  m_date->setEnabled(true);
  return true;
}

void CDateTimeCtrl::SetNoDate() {
  if (!m_hasDate) return;
  m_hasDate->setChecked(false);
  m_date->setEnabled(false);
}
