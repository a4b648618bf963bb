#include "wizard/publish/CPrintElementPreview.h"

#include <QWidget>

#include "PubKit/CPubKit.h"
#include "ZTChart/elements/chart/CZTPrintElem.h"
#include "ZTChart/view/CZTView.h"
#include "platform/ui/WindowStyles.h"

CPrintElementPreview::CPrintElementPreview() = default;

CPrintElementPreview::~CPrintElementPreview() {
  if (m_view) m_view->DestroyWindow();
}

void CPrintElementPreview::Create(CWnd* dialog, int placeId, CZTPrintElem* element) {
  CPubKit::CDefaultViewFactory factory;
  m_view.reset(CPubKit::MakeView(factory, dialog));
  m_element = element;
  if (!m_view) {
    delete element;
    return;
  }
  m_view->AddRenderObject(element);
  CWnd* place = dialog->GetDlgItem(placeId);
  QWidget* window = m_view->GetSafeHwnd();
  window->setGeometry(place->GetSafeHwnd()->geometry());
  place->ShowWindow(SW_HIDE);
  window->show();
}

void CPrintElementPreview::ReloadPrintInfo() {
  if (m_view) m_element->GetZTPrintInfo(true);
}

void CPrintElementPreview::Redraw() {
  if (!m_view) return;
  m_view->Layout();
  m_view->Invalidate();
}

void CPrintElementPreview::Enable(bool enable) {
  if (m_view) m_view->EnableWindow(enable);
}
