#pragma once
// The docking kit's menu bar and its menu-bar feature.
//
// SECMDIMenuBar is a toolbar whose buttons are the items of a menu (kept by the caller): an item
// with a popup is a text button that opens the popup under itself, the chosen command going to the
// bar's owner as WM_COMMAND; a command item runs its command like a toolbar button. Before a popup
// opens the owner gets WM_INITMENUPOPUP (wParam the popup's CMenu, lParam its position). A popup
// button's id is kFirstPopupId plus the item's position. Docked, it takes the whole length of its
// row.
//
// SECMenuBarFeature draws the items of the popup menus it is attached to (owner drawing): each
// item is measured by MeasureItem and drawn by OnDrawItem on a context of the item's size, with a
// DRAWITEMSTRUCT of control type ODT_MENU whose hwndItem is the menu's window, itemID the command
// (-1 for a separator) and itemData the kit's item record. An item OnDrawItem does not draw is
// drawn as the desktop draws it. The kit draws a popup item's arrow itself.
#include <memory>
#include <set>
#include <vector>

#include <QPointer>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ToolBarKit.h"

class QStyle;

constexpr UINT ODT_MENU = 1;
constexpr UINT ODS_DEFAULT = 0x20;

// A button of the menu bar: the item's text, centred.
class SECMenuBtn : public SECStdBtn {
public:
  int GetWidth() const override;
  void Draw(SECBtnDrawData& data) override;
  void DrawDisabled(SECBtnDrawData&, int, int, int, int) override {}
  void OnDrawFaceBlt(int, int, int, int, SECBtnDrawData&, int, int) override {}
  BOOL OnDrawButtonAsSeparator(CDC&) override { return TRUE; }

  CString m_text;
  CMenu* m_pPopup = nullptr;
};

class SECMenuBarFeature;

class SECMDIMenuBar : public SECCustomToolBar {
public:
  static constexpr UINT kFirstPopupId = 0xEE00;

  explicit SECMDIMenuBar(std::unique_ptr<SECBmpMgr> bitmaps);

  // One button per item of the menu; null takes them all away.
  BOOL SetMenu(CMenu* menu);
  CMenu* GetMenu() const { return m_pMenu; }
  // The feature that draws the popups' items, attached to each popup before it opens.
  void SetMenuFeature(SECMenuBarFeature* feature) { m_pFeature = feature; }
  // Opens the popup of the button under itself and runs the chosen command.
  void TrackPopup(int index);

  CSize CalcLayout(DWORD mode, int length = -1) override;
  // The items keep the states of their menu: the idle step leaves them alone (their popups'
  // items are updated when the popup opens).
  void OnUpdateCmdUI(CFrameWnd* /*target*/, BOOL /*disableIfNoHandler*/) override {}
  SECStdBtn* CreateButton(UINT id, SECCustomToolBar* owner) override;
  SECStdBtn* CreateSeparator(SECCustomToolBar* owner) override;

protected:
  void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  CMenu* m_pMenu = nullptr;
  SECMenuBarFeature* m_pFeature = nullptr;
};

class SECMenuBarFeature {
public:
  // The kit's record of an item it draws: the item's text, label and accelerator split by a tab.
  struct ItemRecord {
    CString text;
  };

  SECMenuBarFeature();
  virtual ~SECMenuBarFeature();
  SECMenuBarFeature(const SECMenuBarFeature&) = delete;
  SECMenuBarFeature& operator=(const SECMenuBarFeature&) = delete;

  // The feature draws the items of the menu and of its popups from now on; their owner-drawn items
  // in a grid of their own (OwnerDrawnGrid.h).
  void Attach(CMenu& menu);
  // TRUE when it drew the item.
  virtual BOOL OnDrawItem(int controlId, DRAWITEMSTRUCT* item);
  // The size of an item: the icon column, the text with its accelerator and 23 pixels beyond.
  virtual CSize MeasureItem(const ItemRecord& record, bool separator);
  // The size of an owner-drawn item (MF_OWNERDRAW; itemData its ItemRecord), by default as any
  // other item's.
  virtual void OnMeasureItem(MEASUREITEMSTRUCT* item);
  // The size of the images in the icon column.
  virtual CSize GetImageSize() const { return CSize(16, 15); }
  // The menu font, bold for the default item; made on first use.
  CFont& GetMenuFont(bool bold);

  // Items that others draw.
  std::set<UINT> m_foreignItems;

private:
  void Attach(QWidget* menu);

  std::unique_ptr<QStyle> m_style;
  std::vector<QPointer<QWidget>> m_menus;
  std::unique_ptr<CFont> m_font, m_boldFont;
};

// A menu text as shown: an & marks the next character, && shows one &.
CString SECShownMenuText(const CString& text);

// The desktop's check-mark bitmap (OBM_CHECK): a black tick on the transparent grey, 16 x 15.
CBitmap& SECGetSystemCheckMark();
