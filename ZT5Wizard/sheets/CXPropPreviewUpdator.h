#pragma once
// The sink of a font sheet opened from a publishing page: while it lives it is the list's sink,
// and each OK or Apply lets the page take the fonts and redraw its preview.
#include <functional>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "sheets/IXPropEvent.h"

class CWnd;

class ZT5WIZARD_API CXPropPreviewUpdator : public IXPropEvent {
public:
  using Callback = std::function<bool(CWnd* page)>;
  // powerPoint: the book is a PowerPoint one, whose text is never struck out.
  CXPropPreviewUpdator(CStdPropList* list, Callback callback, CWnd* page, bool powerPoint);
  ~CXPropPreviewUpdator() override;
  CXPropPreviewUpdator(const CXPropPreviewUpdator&) = delete;
  CXPropPreviewUpdator& operator=(const CXPropPreviewUpdator&) = delete;

  bool onApply(CStdPropList* list, EApplyMode mode) override;
  EPropEventType GetType() override { return 12; }
  bool isPowerPoint() const { return m_powerPoint; }

private:
  CStdPropList* m_list;
  IXPropEvent* m_saved;
  Callback m_callback;
  CWnd* m_page;
  bool m_powerPoint;
};
