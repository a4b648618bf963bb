#pragma once
// The main frame's bars in the stored workspace: where each toolbar, docking window and the status
// bar is (dock bar, row and column, share and size, or the floating place) and whether it shows,
// and for a docking window its palette list, active palette and most recent parent.
//
// A docking window keeps in the stored workspace the palettes that this build cannot make, so a
// build that has them finds them where the user left them; a window without any palette it could
// make stays hidden.
#include <map>
#include <vector>

#include "ZTViewCtrl/PaletteManager.h"
#include "platform/ui/DockingKit.h"
#include "platform/ui/WorkspaceManager.h"

class CDockingWndTabbed;

class CMainFrameBarLayout : public IWorkspaceBarLayout {
public:
  static const CString BarsNode, BarNode;

  CMainFrameBarLayout(SECMDIFrameWnd& frame, CPaletteManager& manager) : m_frame(frame), m_manager(manager) {}

  // The docking windows of the records, which the layout then keeps as the frame's own.
  int CreateDockingWindows(std::vector<TZTDockBar> records);

  void HideBars() override;
  void SaveBars(SECPersistentTreeNode& frameNode) override;
  void RestoreBars(const SECPersistentTreeNode& frameNode) override;

  // The frame's docking windows in the manager's order (by control id).
  std::vector<CDockingWndTabbed*> DockingWindows() const;

private:
  struct Place {
    UINT dockBarId = 0;
    int row = 0;
    int column = 0;
    bool floating = false;
    CPoint floatAt;
  };
  static Place PlaceOf(CControlBar* bar);
  void SaveBar(SECPersistentTreeNode& node, CControlBar* bar);
  void RestoreToolbar(const SECPersistentTreeNode& node, CControlBar* bar);
  void RestoreDockingWindows(const std::vector<const SECPersistentTreeNode*>& nodes);
  TZTDockBar RecordOf(const SECPersistentTreeNode& node) const;
  // The window's palette list with the palettes of its records that could not be made.
  std::vector<TZTPaletteEntry> StoredEntries(CDockingWndTabbed* window) const;
  // Hides the windows that show no palette.
  void HideEmptyWindows();

  SECMDIFrameWnd& m_frame;
  CPaletteManager& m_manager;
  // By control id: the palette entries each docking window was given.
  std::map<int, std::vector<TZTPaletteEntry>> m_given;
};

// The bar shows (a floating one inside its floating frame).
bool IsBarShown(const CControlBar* bar);
