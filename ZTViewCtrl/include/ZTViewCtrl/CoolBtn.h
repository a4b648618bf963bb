#pragma once
// A push button with a drop-down menu part on its right (a split button): the button part sends
// its own command to the parent, each item of the menu sends its command to the parent. Without
// items it is a plain button.
//
// A button made with Create draws itself and runs its menu: a press on the menu part opens it, a
// press there while it shows closes it. A dialog's tool button bound with SubclassDlgItem keeps its
// own face and drop-down, which shows the same menu. The desktop has no visual-theme library here,
// so the button always draws its classic look.
#include <QImage>
#include <memory>

#include "platform/gdi/GdiGeometry.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MsgMap.h"
#include "platform/ui/NewMenu.h"

class CXCoolBtn : public CButton {
public:
  // Width of the menu part, in pixels, at the window's right edge.
  static constexpr int kMenuPartWidth = 13;

  CXCoolBtn();
  ~CXCoolBtn() override;

  // BS_DEFPUSHBUTTON in the style makes it the default button.
  BOOL Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id, DWORD value = 0);
  using CButton::Create;
  // Binds the parent's button of the id; the text replaces the button's when given.
  BOOL SubclassDlgItem(int id, CWnd* parent, LPCWSTR text = nullptr, DWORD value = 1);
  // The menu is made on first use; the results are the menu's.
  BOOL AddMenuItem(UINT commandId, LPCWSTR text, UINT flags = 0);
  BOOL AddMenuSeperator();
  UINT CheckMenuItem(UINT commandId, BOOL check);
  // The picture and its one-image list are kept; no drawing shows them.
  BOOL SetButtonImage(UINT bitmapId, COLORREF maskColour);
  BOOL IsXPButton() const { return m_themed; }
  BOOL IsPointInMenuPart(POINT screenPoint) const;
  // Closes the showing menu: the parent leaves its mode and the closing press opens nothing.
  void EndMenu();

  DWORD GetValue() const { return m_value; }
  bool HasMenuItems() const { return m_hasItems; }
  bool IsMenuShowing() const { return m_menuShowing; }
  bool IsPressed() const { return m_pressed; }
  CMenu* GetMenu() { return m_menuMade ? &m_menu : nullptr; }

  void DrawItem(DRAWITEMSTRUCT* item) override;

protected:
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  LRESULT OnMouseLeave(WPARAM, LPARAM);
  void OnSetFocus(CWnd*);
  void OnKillFocus(CWnd*);
  LRESULT OnSysColorChange(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  bool MakeMenu();
  CRect MenuPart() const;
  void Repaint();

  CNewMenu m_menu;
  bool m_menuMade = false;
  bool m_hasItems = false;
  CWnd* m_parent = nullptr;
  UINT m_commandId = 0;
  DWORD m_value = 0;
  bool m_subclassed = false;
  bool m_default = false;
  bool m_pressed = false, m_capturing = false, m_hot = false;
  bool m_menuShowing = false, m_menuCancelled = false;
  bool m_themed = false;
  bool m_focusDrawn = false;
  QImage m_picture;
  std::unique_ptr<CImageList> m_images;
  COLORREF m_mask = 0;
  bool m_hasPicture = false;
};
