#include "ZTViewCtrl/LayoutDialogs.h"

#include <QSizeGrip>
#include <QTabBar>
#include <QWidget>
#include <algorithm>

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

// ---- pages

BEGIN_MESSAGE_MAP(ETSLayoutPropertyPage, CPropertyPage)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL ETSLayoutPropertyPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  m_layout.ShowSizeGrip(false);
  m_layout.Attach(this);
  return TRUE;
}

BOOL ETSLayoutPropertyPage::OnSetActive() {
  if (auto* sheet = dynamic_cast<ETSLayoutPropertySheet*>(GetSheet())) sheet->SizePage(this);
  return CPropertyPage::OnSetActive();
}

void ETSLayoutPropertyPage::OnSize(UINT, int, int) { m_layout.Layout(); }

// ---- sheets

BEGIN_MESSAGE_MAP(ETSLayoutPropertySheet, CHelpPropertySheet)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

ETSLayoutPropertySheet::ETSLayoutPropertySheet(const WCHAR* caption, CWnd* parent, const CString& section,
                                               UINT selectPage, int helpId)
    : CHelpPropertySheet(caption, parent, selectPage, helpId), m_section(section) {}

BOOL ETSLayoutPropertySheet::OnInitDialog() {
  const BOOL result = CHelpPropertySheet::OnInitDialog();
  QWidget* sheet = GetSafeHwnd();
  if (!sheet || !sheet->isWindow()) return result;
  m_first = CSize(sheet->width(), sheet->height());
  sheet->setMinimumSize(sheet->size());
  sheet->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  m_grip = new QSizeGrip(sheet);
  m_grip->show();
  m_resizable = true;
  if (const std::optional<CRect> place = CLayoutKit::LoadPlacement(m_section)) {
    sheet->move(place->left, place->top);
    sheet->resize(std::max(place->Width(), int(m_first.cx)), std::max(place->Height(), int(m_first.cy)));
  }
  OnSize(0, sheet->width(), sheet->height());
  return result;
}

void ETSLayoutPropertySheet::SizePage(CPropertyPage* page) {
  QWidget* sheet = GetSafeHwnd();
  const DLGTEMPLATE* pageTemplate = page ? page->GetTemplate() : nullptr;
  if (!m_resizable || !sheet || !pageTemplate || !page->GetSafeHwnd()) return;
  const CSize size = DialogUnits(pageTemplate->cx, pageTemplate->cy);
  page->GetSafeHwnd()->setFixedSize(size.cx + sheet->width() - m_first.cx, size.cy + sheet->height() - m_first.cy);
  // A page is a plain child window, told of nothing: it is laid out here.
  if (auto* laidOut = dynamic_cast<ETSLayoutPropertyPage*>(page)) laidOut->Relayout();
}

void ETSLayoutPropertySheet::OnSize(UINT, int cx, int cy) {
  if (!m_resizable) return;
  for (int i = 0; i < GetPageCount(); ++i) SizePage(GetPage(i));
  const CSize margin = DialogUnits(7, 7);
  if (auto* tabs = GetSafeHwnd()->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly))
    tabs->resize(std::max(cx - 2 * int(margin.cx), 0), tabs->height());
  LayoutButtons();
  const QSize grip = m_grip->sizeHint();
  m_grip->setGeometry(cx - grip.width(), cy - grip.height(), grip.width(), grip.height());
  m_grip->raise();
}

void ETSLayoutPropertySheet::OnDestroy() {
  QWidget* sheet = GetSafeHwnd();
  if (!m_resizable || !sheet || m_section.IsEmpty()) return;
  CLayoutKit::SavePlacement(m_section, CRect(sheet->x(), sheet->y(), sheet->x() + sheet->width(), sheet->y() + sheet->height()));
  m_resizable = false;
}

// ---- form views

BEGIN_MESSAGE_MAP(ETSLayoutFormView, CFormView)
ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL ETSLayoutFormView::OnInitDialog() {
  CFormView::OnInitDialog();
  m_layout.ShowSizeGrip(false);
  m_layout.Attach(this);
  return TRUE;
}

void ETSLayoutFormView::OnSize(UINT, int, int) {
  if (m_layout.IsAttached()) m_layout.Layout();
}
