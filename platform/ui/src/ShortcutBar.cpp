#include "platform/ui/ShortcutBar.h"

#include <QFont>
#include <QToolBox>
#include <QVBoxLayout>
#include <QWidget>

namespace {
QString ShortcutText(LPCWSTR text) { return text ? QString::fromUtf16(text) : QString(); }
}  // namespace

BOOL CShortcutBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!CWnd::Create(nullptr, u"", style | WS_CHILD, rect, parent, id)) return FALSE;
  auto* layout = new QVBoxLayout(GetSafeHwnd());
  layout->setContentsMargins(0, 0, 0, 0);
  m_box = new QToolBox(GetSafeHwnd());
  layout->addWidget(m_box);
  QObject::connect(m_box, &QToolBox::currentChanged, m_box, [this](int index) { OnActiveBarChanged(index); });
  return TRUE;
}

void CShortcutBar::SetFontFace(LPCWSTR face, int points) {
  if (!m_box) return;
  QFont font = m_box->font();
  font.setFamily(ShortcutText(face));
  if (points > 0) font.setPointSize(points);
  m_box->setFont(font);
  // The clients keep the desktop's font.
  for (CWnd* client : m_clients)
    if (client->GetSafeHwnd()) client->GetSafeHwnd()->setFont(QFont());
}

int CShortcutBar::AddBar(CWnd* client, LPCWSTR caption) {
  if (!m_box || !client || !client->GetSafeHwnd()) return -1;
  QWidget* widget = client->GetSafeHwnd();
  widget->setFont(QFont());
  m_clients.push_back(client);
  const int index = m_box->addItem(widget, ShortcutText(caption));
  widget->show();
  return index;
}

CString CShortcutBar::GetBarCaption(int index) const {
  if (!m_box || index < 0 || index >= m_box->count()) return CString();
  const QString text = m_box->itemText(index);
  return CString(reinterpret_cast<const WCHAR*>(text.utf16()), int(text.size()));
}

CWnd* CShortcutBar::GetBarWnd(int index) const {
  return index >= 0 && index < GetBarCount() ? m_clients[size_t(index)] : nullptr;
}

BOOL CShortcutBar::ActivateBar(int index) {
  if (!m_box || index < 0 || index >= m_box->count()) return FALSE;
  m_box->setCurrentIndex(index);
  return TRUE;
}

int CShortcutBar::GetActiveIndex() const { return m_box && m_box->count() ? m_box->currentIndex() : -1; }

LRESULT CShortcutBar::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) m_clients.clear();
  return CWnd::DefWindowProc(message, wParam, lParam);
}
