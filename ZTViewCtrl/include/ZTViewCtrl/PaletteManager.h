#pragma once
// The palettes around the main window: each lives in one tabbed docking window (any number of
// which dock at the frame's sides or float), is created on demand through the frame, and is shown,
// hidden and toggled by id. The manager keeps the windows' palette lists and shown flags itself;
// the frame only docks, floats, shows and removes the windows as bars (IADFrame).
//
// The dock registry is ordered by the windows' control ids, so "the first registered window" is
// the one with the lowest id.
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "platform/gdi/CIcon.h"
#include "platform/ui/Frame.h"

class CControlBar;
class CDockingWndTabbed;
class CPaletteManager;
class CZTPalette;

class IPaletteManager {
public:
  virtual void NotifyDestroyed(CZTPalette* palette) = 0;
  virtual ~IPaletteManager() = default;
};

// What every palette adds to its window class.
class CZTPalette {
public:
  explicit CZTPalette(IPaletteManager* manager) : m_pPaletteManager(manager) {}
  virtual ~CZTPalette() = default;
  // Tells the manager the palette goes; palettes call it when their window goes away.
  virtual void DetachFromManager();
  virtual unsigned GetID() = 0;
  virtual HICON GetIcon() = 0;
  // The tab's and window's caption.
  virtual CString GetCaption() = 0;
  // The docking window's caption while this palette is its active tab.
  virtual CString GetTabCaption() { return GetCaption(); }
  virtual CWnd* GetPaletteWnd() = 0;
  // True when the palette object deletes itself with its window.
  virtual bool IsAutoDeleted() = 0;
  virtual CSize GetPreferFloatingSize() { return CSize(400, 280); }
  virtual CSize GetMinFloatingSize() { return CSize(375, 200); }
  virtual void OnAfterHideShow(bool visible) { (void)visible; }
  virtual void DisableSendToExcel() {}
  virtual void DisablePrint() {}
  virtual void OnActivateMainWindow(bool active) { (void)active; }

protected:
  friend class CPaletteManager;
  IPaletteManager* m_pPaletteManager;
  // Unset until the first report, which therefore always reaches the palette.
  std::optional<bool> m_lastVisible;
};

// The frame as the palette manager uses it.
class IADFrame {
public:
  // The parent of every docking window.
  virtual CFrameWnd* GetMainFrame() = 0;
  // A new palette with its window under the parent, or null (ids outside 100-111).
  virtual CZTPalette* CreatePalette(unsigned id, CWnd* parent) = 0;
  virtual void FloatControlBarAD(CControlBar* bar, CPoint point, DWORD style) = 0;
  virtual void DockControlBarExAD(CControlBar* bar, UINT dockBarId, int column, int row, float share, int size) = 0;
  // With `delay` the layout follows later.
  virtual void ShowControlBarAD(CControlBar* bar, BOOL show, BOOL delay) = 0;
  virtual void RemoveControlBarAD(CControlBar* bar) = 0;
  virtual void ShowDockBarContextMenu(CPoint point) = 0;
  virtual void ShowDockContextMenu(int x, int y, bool floating) = 0;
  // The active child frame, which takes the focus after a docking window was hidden.
  virtual CWnd* GetActiveFrameAD() = 0;
  virtual CPaletteManager* GetFramePaletteManager() = 0;

protected:
  ~IADFrame() = default;
};

// A palette entry of a docking window: the palette and whether it has a tab.
using TZTPaletteEntry = std::pair<unsigned, bool>;

// One docking window of the default workspace.
struct TZTDockBar {
  std::vector<TZTPaletteEntry> palettes;
  bool visible = true;
  bool docked = true;
  UINT dockBarId = 0;
  int column = 0;
  int row = 0;
  float share = 1.0f;
  int size = 0;
};

class CPaletteManager : public IPaletteManager {
public:
  // The palette ids the show, close, toggle, visibility and caption operations accept.
  static bool IsPaletteId(unsigned id) { return id >= 100 && id <= 111 && id != 103; }
  // The style and extended style of every docking window the manager makes.
  static constexpr DWORD kDockStyle = 0x40001414, kDockExStyle = 0x10F10;

  CPaletteManager() = default;
  CPaletteManager(const CPaletteManager&) = default;
  CPaletteManager& operator=(const CPaletteManager&) = default;
  ~CPaletteManager() override = default;

  // Must come first.
  void Init(IADFrame* frame) { m_pFrame = frame; }
  IADFrame* GetADFrame() const { return m_pFrame; }
  // Destroys the palettes, then every docking window, registered or retired.
  void DestroyPaletteManager();

  CZTPalette* GetPalette(unsigned id) const;
  void NotifyDestroyed(CZTPalette* palette) override;

  void ShowPalette(unsigned id);
  void ClosePalette(unsigned id);
  void TogglePalette(unsigned id);
  void SetPalettesVisible(std::vector<unsigned>& ids, bool visible);
  bool IsPaletteVisible(unsigned id, bool mustBeActive);
  void UpdateCaption(unsigned id);
  // Hides the window (show false) and gives the focus to the active child frame.
  void ShowDockingWndTabbed(CDockingWndTabbed* window, bool show);
  void LockShowClose(bool lock) { m_bLockShowClose = lock; }
  void MakeSubchartAndSearchPanelsVisible(bool separate);

  // The window on which the last docking-window context menu opened.
  void DockActiveWnd();
  void FloatActiveWnd();
  void CloseActiveWnd();
  void CloseActivePalette();

  // Tells each palette whose visibility changed since its last report.
  void NotifyPalettes();
  void OnActivateMainWindow(bool active);
  void DisableSendToExcelForEachPalette();
  void DisablePrintForEachPalette();
  // Offers the command to the docking window that has or holds the focus.
  bool PretranslateOnCommand(UINT wParam, LPARAM lParam);
  bool PretranslateOnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info);

  // 0, or -1 when a docking window could not be created (later records are left).
  int CreateInitialWorkSpace(TZTDockBar* bars, int count);
  // Removes every registered window whose list is empty.
  void DeleteUnusedDocks();

  CDockingWndTabbed* GetActiveTabWnd() const { return m_pActiveTabWnd; }
  const std::vector<CDockingWndTabbed*>& GetRetiredWindows() const { return m_retired; }

protected:
  friend class CDockingWndTabbed;
  friend class CZTDockContext;

  CZTPalette* GetPalette(unsigned id, bool create, CWnd* parent);
  CZTPalette* CreatePalette(unsigned id, CWnd* parent);
  // The palette, taken out of the window that held it; the caller adopts it.
  CZTPalette* RequestPalette(unsigned id, CWnd* parent);
  CDockingWndTabbed* FindPaletteHolder(unsigned id, bool create);
  CDockingWndTabbed* FindDockingWndTabbed(UINT controlId);
  void RegisterDock(CDockingWndTabbed* window);
  void UnregisterDock(CDockingWndTabbed* window);
  void SetActiveTabWnd(CDockingWndTabbed* window) { m_pActiveTabWnd = window; }
  void SetInititalPaletteInfo(CDockingWndTabbed* window, std::vector<TZTPaletteEntry>& entries, unsigned activeId);
  void ClearLastParentIds(UINT controlId);
  bool MergeDockingWndTabbed(CDockingWndTabbed* src, CDockingWndTabbed* dst);
  bool AttachDockingWndTabbed(CDockingWndTabbed* src, CDockingWndTabbed* dst, unsigned id);
  bool CreateSingleDockingWndTabbed(CDockingWndTabbed* src, CDockingWndTabbed* dst, unsigned id);
  // A new docking window under the main frame with a new control id, docking enabled.
  CDockingWndTabbed* NewDockingWnd(LPCWSTR caption, DWORD style);
  // The window leaves the frame (a floating one its floating frame) and the registry.
  void TakeOutOfFrame(CDockingWndTabbed* window);
  // Ordered by control id.
  struct CByControlId {
    bool operator()(const CDockingWndTabbed* a, const CDockingWndTabbed* b) const;
  };
  const std::set<CDockingWndTabbed*, CByControlId>& Registry() const { return m_docks; }

private:
  CDockingWndTabbed* m_pActiveTabWnd = nullptr;
  std::map<unsigned, CZTPalette*> m_palettes;
  std::set<CDockingWndTabbed*, CByControlId> m_docks;
  std::vector<CDockingWndTabbed*> m_retired;
  bool m_bLockShowClose = false;
  IADFrame* m_pFrame = nullptr;
};
