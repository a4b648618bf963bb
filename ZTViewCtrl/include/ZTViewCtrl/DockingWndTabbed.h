#pragma once
// The docking window of the palettes: it shows one palette at a time and, with two palettes or
// more, a strip of tabs at its bottom. Its list of (palette, shown) entries keeps the tab order;
// a palette without a tab stays in the list. The palette manager moves palettes between windows.
#include <utility>
#include <vector>

#include "ZTViewCtrl/DragTabControl.h"
#include "ZTViewCtrl/PaletteManager.h"
#include "platform/ui/DockingKit.h"

class CDockingWndTabbed;

// A palette's question where its docking window stands.
class IADPaletteInfo {
public:
  // 0 docked with the tab strip, 1 docked without, 2 floating with, 3 floating without.
  virtual int GetDockState() = 0;
  // 0 left, 1 top, 2 right, 3 bottom, 4 floating, -1 in no dock bar of the frame.
  virtual int GetDockSide() = 0;

protected:
  ~IADPaletteInfo() = default;
};

// The inside of a docking window: the parent of its palette windows and its tab strip.
class CDockingChildWnd : public CWnd, public IADPaletteInfo {
public:
  explicit CDockingChildWnd(CDockingWndTabbed& owner) : m_owner(owner) {}
  int GetDockState() override;
  int GetDockSide() override;

protected:
  LRESULT OnTabSelect(WPARAM index, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  CDockingWndTabbed& m_owner;
};

class CDocked3DTabControl : public CDragTabControl {
public:
  bool IsCancelDragWhenOutOfItems() override { return true; }
  CDockingWndTabbed* m_pOwner = nullptr;

protected:
  void OnLButtonDown(UINT flags, CPoint point);
  LRESULT OnQueryTabDock(WPARAM point, LPARAM record);
  DECLARE_MESSAGE_MAP()
};

// What a drop-target query carries: the dragged bar, and the target with its screen rectangle.
struct TQueryTabDock {
  HWND source = nullptr;
  CDockingWndTabbed* target = nullptr;
  RECT rect{};
};
constexpr UINT WM_QUERYTABDOCK = 0x0966, WM_QUERYCONTAINSBAR = 0x0967;
// The kit's command that hides a control bar.
constexpr UINT ID_SEC_HIDE_BAR = 43041;

class CDockingWndTabbed : public SECControlBar, public IDragTabSink {
public:
  CDockingWndTabbed();
  ~CDockingWndTabbed() override;

  void ShowPaletteTab(unsigned id);
  void HidePaletteTab(unsigned id);
  void RemovePalette(unsigned id);
  void RemoveAllTabs();
  void ClearTabs();
  void FillTabs(const std::vector<TZTPaletteEntry>& entries);
  void SetSinglePalette(unsigned id, bool withTab);
  // The palette's entry goes at the end of the list, its window into the container, hidden, and
  // a shown one gets a tab at the end of the strip.
  void AppendEntry(CZTPalette* palette, bool shown);
  // -1 without a tab.
  int GetActivePaletteID();
  bool GetPaletteShown(unsigned id, bool* shown) const;
  void SetPaletteShown(unsigned id, bool shown);
  bool FindTab(unsigned id, int* index, CZTPalette** palette);
  void SwapPaletteEntries(unsigned a, unsigned b);
  // Before beforeId's entry, or at the end when beforeId is -1 or not listed.
  void MovePaletteEntry(unsigned id, int beforeId);
  void RecalcInside();
  void SetWindowCaption(const CString& text);
  void RestoreFromInfo(std::vector<TZTPaletteEntry>& entries, unsigned activeId, int parentId);
  // The docked-or-floating answers of IADPaletteInfo.
  int GetDockState();
  int GetDockSide();

  const std::vector<std::pair<CZTPalette*, bool>>& GetPaletteList() const { return m_palettes; }
  CDocked3DTabControl& GetTabControl() { return m_tabs; }
  CDockingChildWnd& GetContainer() { return m_container; }
  int GetTabCount() const { return m_tabs.GetTabCount(); }
  int m_nLastParentId = -1;

  void EnableDocking(DWORD dockStyle) override;
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override;
  BOOL PreTranslateMessage(MSG* message) override;

  void StartDragActiveTab(CPoint screenPoint) override;
  void OnTabsSwapping(SECTab& a, SECTab& b) override;
  void LockTabUpdate(bool lock) override { m_bLockTabUpdate = lock; }
  void OnEndTabsSwapping() override {}
  // The drop-target query of a drag (also asked through the tab strip).
  LRESULT OnQueryTabDock(WPARAM point, LPARAM record);
  // The tab strip's selection.
  LRESULT OnTabSelect(WPARAM index, LPARAM);
  CPaletteManager* GetManager() const { return m_pManager; }

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnCreate(WPARAM, LPARAM);
  void OnSize(UINT type, int cx, int cy);
  void OnContextMenu(CWnd* wnd, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  void MoveActiveTab(int position);
  // Selects the tab and shows its palette.
  void SelectTab(int index);
  // The palette's window goes into the container, hidden; with a tab at the end.
  void Adopt(CZTPalette* palette, bool withTab);
  int EntryIndex(unsigned id) const;
  void Relayout();

  CDockingChildWnd m_container;
  CDocked3DTabControl m_tabs;
  std::vector<std::pair<CZTPalette*, bool>> m_palettes;
  int m_nActiveTab = -1;
  bool m_bLockTabUpdate = false;
  CPaletteManager* m_pManager = nullptr;
};
