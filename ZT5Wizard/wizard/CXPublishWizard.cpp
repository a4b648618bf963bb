#include "wizard/CXPublishWizard.h"

#include <algorithm>

#include <QWidget>

#include "ZT5Wizard/CPublishManager.h"
#include "sheets/SheetPlacement.h"

CXPublishWizard::CXPublishWizard(CPublishManager* manager, const WCHAR* caption, const WCHAR* name, CWnd* parent,
                                 UINT selectPage)
    : CXWizardPropSheet(manager, caption, name, parent, selectPage), m_pPublishManager(manager), m_placementName(name ? name : u"") {
  m_nWizardKind = kPublishWizard;
  initPages();
}

BOOL CXPublishWizard::OnInitDialog() {
  const bool placed = SheetPlacement::Load(m_placementName).has_value();
  const BOOL result = CXWizardPropSheet::OnInitDialog();
  QWidget* sheet = GetSafeHwnd();
  // Dragging an edge never makes the sheet narrower than its first width.
  sheet->setMinimumWidth(std::max(sheet->minimumWidth(), kMinimumWidth));
  if (!placed && sheet->width() < kMinimumWidth) sheet->resize(kMinimumWidth, sheet->height());
  return result;
}
