#pragma once
// The controls that take part in the program's Cut, Copy, Paste and Delete commands: the main
// frame's edit commands ask the one whose window has the keyboard focus.
#include <vector>

#include "platform/ui/Wnd.h"

namespace FocusCtrl {

class IFocusCtrl {
public:
  virtual ~IFocusCtrl() = default;
  virtual HWND getHWND() const = 0;
  virtual bool IsCopyEnabled() = 0;
  virtual bool IsPasteEnabled() = 0;
  virtual bool IsCutEnabled() = 0;
  virtual bool IsDelEnabled() = 0;
  virtual void Copy() = 0;
  virtual void Paste() = 0;
  virtual void Cut() = 0;
  virtual void Delete() = 0;
};

// A window that takes part but offers none of the commands.
class CSimpleFocusCtrl : public IFocusCtrl {
public:
  explicit CSimpleFocusCtrl(HWND window) : m_window(window) {}
  HWND getHWND() const override { return m_window; }
  bool IsCopyEnabled() override { return false; }
  bool IsPasteEnabled() override { return false; }
  bool IsCutEnabled() override { return false; }
  bool IsDelEnabled() override { return false; }
  void Copy() override {}
  void Paste() override {}
  void Cut() override {}
  void Delete() override {}

private:
  HWND m_window;
};

// An edit: copy, cut and delete while it has a selection, paste always.
class CEditFocusCtrlImpl : public IFocusCtrl {
public:
  void SetEditWnd(HWND edit) { m_edit = edit; }
  HWND getHWND() const override { return m_edit; }
  bool IsCopyEnabled() override { return HasSelection(); }
  bool IsPasteEnabled() override { return true; }
  bool IsCutEnabled() override { return HasSelection(); }
  bool IsDelEnabled() override { return HasSelection(); }
  void Copy() override;
  void Paste() override;
  void Cut() override;
  void Delete() override;

private:
  bool HasSelection() const;
  HWND m_edit = nullptr;
};

// Adding a window registers a new CSimpleFocusCtrl for it; removing a window takes out every
// object of that window, and deletes those that this call made.
void RegisterFocusCtrl(HWND window, bool add);
// Adds or takes out the object; the caller keeps it.
void RegisterFocusCtrl(IFocusCtrl* control, bool add);
// The first registered object whose window has the keyboard focus, or null.
IFocusCtrl* GetFocusCtrl();
const std::vector<IFocusCtrl*>& GetFocusCtrlList();

}  // namespace FocusCtrl
