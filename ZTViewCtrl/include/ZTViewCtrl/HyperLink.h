#pragma once
// A static text that is a web link: underlined in the link colour (the visited colour once
// opened), a hand over its text, the address as its tooltip and a menu to copy or open it. A
// static that shows a picture is a link over its whole area and keeps its own look.
#include <memory>

#include "platform/CString.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/ui/Wnd.h"

class QObject;

class CHyperLink : public CWnd {
public:
  CHyperLink();
  ~CHyperLink() override;
  // Takes a static over and sets it up; FALSE for another window.
  BOOL SubclassWindow(HWND window);

  // Null empties it; neither repaints nor changes the tooltip.
  void SetLabel(const WCHAR* label);
  void SetHyperLink(const WCHAR* link);
  void GetLabel(CString& label) const { label = m_label; }
  void GetHyperLink(CString& link) const { link = m_link; }
  bool IsEnableContextMenu() const { return m_contextMenu; }
  void SetEnableContextMenu(bool on) { m_contextMenu = on; }
  bool IsShellExecute() const { return m_shellExecute; }
  void SetShellExecute(bool on) { m_shellExecute = on; }
  bool IsDrawFocusRect() const { return m_drawFocusRect; }
  void SetDrawFocusRect(bool on) { m_drawFocusRect = on; }
  COLORREF GetClrLink() const { return m_clrLink; }
  void SetClrLink(COLORREF colour) { m_clrLink = colour; }
  COLORREF GetClrVisited() const { return m_clrVisited; }
  void SetClrVisited(COLORREF colour) { m_clrVisited = colour; }
  bool IsVisited() const { return m_visited; }
  bool IsTextLink() const { return m_textLink; }
  // Where the text lies, in client coordinates.
  const CRect& GetLabelRect() const { return m_labelRect; }

  // Opens the link; false when it is empty or could not be opened.
  bool Navigate();

  // The context menu's commands.
  static constexpr UINT kCopyShortcut = 1, kOpenInBrowser = 2;
  // What a chosen menu command does.
  void DoMenuCommand(UINT command);

  // Three decimal numbers separated by commas (red, green, blue) as a colour; -1 when malformed.
  // The text is cut at the commas.
  static COLORREF ParseColorString(WCHAR* text);

protected:
  void Init();
  bool CalcLabelRect();

private:
  class CEvents;
  friend class CEvents;
  CString Shown() const { return m_label.IsEmpty() ? m_link : m_label; }
  void ReadBrowserColours();
  void ShowContextMenu();

  CString m_label, m_link;
  bool m_textLink = true, m_visited = false;
  COLORREF m_clrLink = 0x00FF0000, m_clrVisited = 0x00800080;
  bool m_contextMenu = true, m_shellExecute = false, m_drawFocusRect = true;
  CRect m_labelRect;
  std::unique_ptr<QObject> m_events;
};
