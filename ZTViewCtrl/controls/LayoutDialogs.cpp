#include "ZTViewCtrl/LayoutDialogs.h"

#include <QWidget>

#include "platform/ui/MsgMap.h"

BEGIN_MESSAGE_MAP(ETSLayoutDialog, CHelpDlg)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

ETSLayoutDialog::ETSLayoutDialog(UINT templateId, CWnd* parent, const CString& section)
    : CHelpDlg(templateId, parent), m_section(section) {}

ETSLayoutDialog::ETSLayoutDialog(const DLGTEMPLATE& dialogTemplate, CWnd* parent, const CString& section)
    : CHelpDlg(dialogTemplate, parent), m_section(section) {}

BOOL ETSLayoutDialog::OnInitDialog() {
  CHelpDlg::OnInitDialog();
  m_layout.Attach(this);
  return TRUE;
}

void ETSLayoutDialog::UpdateLayout() {
  if (const std::optional<CRect> place = CLayoutKit::LoadPlacement(m_section)) {
    QWidget* widget = GetSafeHwnd();
    const QSize smallest = widget->minimumSize();
    widget->move(place->left, place->top);
    widget->resize(std::max(place->Width(), smallest.width()), std::max(place->Height(), smallest.height()));
  }
  m_layout.Layout();
}

void ETSLayoutDialog::OnSize(UINT, int, int) { m_layout.Layout(); }

void ETSLayoutDialog::OnDestroy() {
  QWidget* widget = GetSafeHwnd();
  if (!widget || m_section.IsEmpty() || !m_layout.IsAttached()) return;
  const QPoint at = widget->pos();
  const QSize size = widget->size();
  CLayoutKit::SavePlacement(m_section, CRect(at.x(), at.y(), at.x() + size.width(), at.y() + size.height()));
}
