#include "ZTViewCtrl/FocusCtrl.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <memory>

#include "platform/ui/Controls.h"

namespace FocusCtrl {
namespace {

struct Registry {
  std::vector<IFocusCtrl*> list;
  std::vector<std::unique_ptr<IFocusCtrl>> made;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

bool CEditFocusCtrlImpl::HasSelection() const {
  if (!m_edit) return false;
  int start = 0, end = 0;
  CEdit(m_edit).GetSel(start, end);
  return start != end;
}

void CEditFocusCtrlImpl::Copy() {
  if (m_edit) CEdit(m_edit).Copy();
}

void CEditFocusCtrlImpl::Paste() {
  if (m_edit) CEdit(m_edit).Paste();
}

void CEditFocusCtrlImpl::Cut() {
  if (m_edit) CEdit(m_edit).Cut();
}

void CEditFocusCtrlImpl::Delete() {
  if (m_edit) CEdit(m_edit).Clear();
}

void RegisterFocusCtrl(HWND window, bool add) {
  Registry& registry = TheRegistry();
  if (add) {
    registry.made.push_back(std::make_unique<CSimpleFocusCtrl>(window));
    registry.list.push_back(registry.made.back().get());
    return;
  }
  std::erase_if(registry.list, [window](IFocusCtrl* control) { return control->getHWND() == window; });
  std::erase_if(registry.made, [window](const auto& control) { return control->getHWND() == window; });
}

void RegisterFocusCtrl(IFocusCtrl* control, bool add) {
  if (!control) return;
  std::vector<IFocusCtrl*>& list = TheRegistry().list;
  std::erase(list, control);
  if (add) list.push_back(control);
}

IFocusCtrl* GetFocusCtrl() {
  const QWidget* focus = QApplication::focusWidget();
  if (!focus) return nullptr;
  for (IFocusCtrl* control : TheRegistry().list)
    if (control->getHWND() == focus) return control;
  return nullptr;
}

const std::vector<IFocusCtrl*>& GetFocusCtrlList() { return TheRegistry().list; }

}  // namespace FocusCtrl
