#pragma once
// The docking kit's toolbar manager: the toolbars a frame starts with, defined by the program and
// created on request as the toolbar class it is told; toolbars the user creates by name; the
// button classes and the images every toolbar of the manager shares; the cool look.
//
// What the kit leaves open is settled here:
// - A defined toolbar docks into its dock bar in the row of the toolbar it docks next to, right
//   after it; without one (or when that one is not docked there) it starts a new last row. A
//   toolbar defined as floating floats 50 pixels right of and below the frame's top-left corner.
// - User toolbars take the ids from kFirstUserId upward, the lowest free one first.
// - The cool look's extended-style bits are set on every toolbar of the manager while the look is
//   on, also on toolbars created later; 0x100 draws a toolbar flat.
// - While the main frame is disabled (DisableMainFrame, nestable) the frame takes no input, so
//   its toolbars cannot change under a modal dialog.
#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Docking.h"

class CFrameWnd;

// A toolbar as the program defines it.
struct SECDefaultToolBar {
  UINT id = 0;
  CString title;
  std::vector<UINT> buttons;  // 0 is a separator
  DWORD alignment = CBRS_ALIGN_ANY;
  UINT dockBarId = AFX_IDW_DOCKBAR_TOP;
  UINT dockNextTo = 0;  // 0: none
  bool docked = true;
  bool visible = true;
};

class SECToolBarManager {
public:
  static constexpr UINT kFirstUserId = 0xE820;
  using ToolBarFactory = std::function<SECCustomToolBar*()>;

  explicit SECToolBarManager(CFrameWnd* frame);
  virtual ~SECToolBarManager();
  SECToolBarManager(const SECToolBarManager&) = delete;
  SECToolBarManager& operator=(const SECToolBarManager&) = delete;

  CFrameWnd* GetFrameWnd() const { return m_pFrameWnd; }
  // The class of the toolbars the manager creates.
  void SetToolBarClass(ToolBarFactory factory) { m_factory = std::move(factory); }
  // The images every toolbar of the manager draws with; null leaves each toolbar its own.
  SECBmpMgr* GetBmpMgr() const { return m_pBmpMgr.get(); }

  // Records a toolbar to create; a definition of an id already defined replaces it.
  void DefineDefaultToolBar(UINT id, LPCWSTR title, UINT count, const UINT* buttons, DWORD alignment = CBRS_ALIGN_ANY,
                            UINT dockBarId = AFX_IDW_DOCKBAR_TOP, UINT dockNextTo = 0, BOOL docked = TRUE,
                            BOOL visible = TRUE);
  const std::vector<SECDefaultToolBar>& GetDefaultToolBars() const { return m_defaults; }
  // Creates each defined toolbar the frame does not have yet, in the order of definition, and
  // docks or floats and shows or hides it as defined. The frame's docking must be enabled first.
  // FALSE when a toolbar could not be created (the others are made all the same).
  virtual BOOL SetDefaultDockState();
  // A new toolbar without buttons, the title as its window text, under the first free user id;
  // it joins the frame's bars floating at the frame's top-left corner, and the caller places it.
  // Null when it cannot be created.
  virtual SECCustomToolBar* CreateUserToolBar(LPCWSTR title);
  // True for a toolbar of the manager that the user created.
  bool IsUserToolBar(const CControlBar* bar) const;
  // The manager's toolbars, defined and user-created, in the order they were made.
  const std::vector<SECCustomToolBar*>& GetToolBars() const { return m_toolBars; }
  SECCustomToolBar* FindToolBar(UINT id) const;

  void EnableCoolLook(BOOL enable, DWORD exStyle);
  BOOL IsCoolLookEnabled() const { return m_bCoolLook; }
  DWORD GetCoolLookStyle() const { return m_dwCoolLookStyle; }

  // The brackets around a modal dialog of the customisation.
  void DisableMainFrame();
  void EnableMainFrame();
  bool IsMainFrameDisabled() const { return m_nDisabled > 0; }

  // The button classes every toolbar of the manager asks first.
  SECButtonMap m_btnMap;
  // The screen rectangle of the button whose command runs, empty between commands.
  CRect m_rcPressedButton;

protected:
  // A toolbar of the class, created in the frame with the id, title, buttons and alignment, docking
  // enabled; null when it cannot be created.
  SECCustomToolBar* CreateToolBar(UINT id, LPCWSTR title, const std::vector<UINT>& buttons, DWORD alignment);
  void PlaceDefault(SECCustomToolBar* bar, const SECDefaultToolBar& definition);
  void ApplyCoolLook(SECCustomToolBar* bar) const;

  std::shared_ptr<SECBmpMgr> m_pBmpMgr;

private:
  CFrameWnd* m_pFrameWnd;
  ToolBarFactory m_factory;
  std::vector<SECDefaultToolBar> m_defaults;
  std::vector<SECCustomToolBar*> m_toolBars;
  BOOL m_bCoolLook = FALSE;
  DWORD m_dwCoolLookStyle = 0;
  int m_nDisabled = 0;
};
