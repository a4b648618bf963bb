#include "platform/ui/ToolTipCtrl.h"

#include <QWidget>

#include "platform/ui/Wnd.h"

namespace {
QString TipText(const CString& text) { return QString::fromUtf16(text.GetString(), text.GetLength()); }
}  // namespace

BOOL CToolTipCtrl::Create(CWnd* parent) {
  m_pParent = parent;
  return parent && parent->GetSafeHwnd();
}

BOOL CToolTipCtrl::AddTool(CWnd* control, LPCWSTR text) {
  if (!m_pParent || !control || !control->GetSafeHwnd()) return FALSE;
  m_tools[control->GetSafeHwnd()] = CString(text ? text : u"");
  if (m_bActive) control->GetSafeHwnd()->setToolTip(TipText(m_tools[control->GetSafeHwnd()]));
  return TRUE;
}

void CToolTipCtrl::Activate(BOOL active) {
  m_bActive = active;
  for (const auto& [widget, text] : m_tools) widget->setToolTip(active ? TipText(text) : QString());
}

CString CToolTipCtrl::GetShownTip(CWnd* control) {
  if (!control || !control->GetSafeHwnd()) return CString();
  const QString tip = control->GetSafeHwnd()->toolTip();
  return CString(std::u16string_view(reinterpret_cast<const char16_t*>(tip.utf16()), size_t(tip.size())));
}
