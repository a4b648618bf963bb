#include "sheets/CXPropPreviewUpdator.h"

CXPropPreviewUpdator::CXPropPreviewUpdator(CStdPropList* list, Callback callback, CWnd* page, bool powerPoint)
    : m_list(list), m_saved(list ? list->GetEvent() : nullptr), m_callback(std::move(callback)), m_page(page),
      m_powerPoint(powerPoint) {
  if (m_list) m_list->SetEvent(this);
}

CXPropPreviewUpdator::~CXPropPreviewUpdator() {
  if (m_list) m_list->SetEvent(m_saved);
}

bool CXPropPreviewUpdator::onApply(CStdPropList*, EApplyMode) { return m_callback ? m_callback(m_page) : false; }
