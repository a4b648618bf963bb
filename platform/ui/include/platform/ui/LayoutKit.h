#pragma once
// Resizable dialogs: each control's four edges move by fractions of what the window grew beyond
// its first size (0: the edge stays, 1: it follows the window's right or bottom edge). Panes are
// rows or columns of controls sharing a span of that growth by their stretch (0: the control
// keeps its size and moves with the ones before it). The first size is the smallest, and a size
// grip sits in the bottom right corner.
//
// The window's place is kept as the 44-byte window-placement record, the binary value
// "WindowPlacement" of the window's section in the application's profile.
#include <optional>
#include <utility>
#include <vector>

#include "platform/CString.h"
#include "platform/gdi/GdiGeometry.h"

class CWnd;
class QSizeGrip;
class QWidget;
using HWND = QWidget*;

class CLayoutKit {
public:
  CLayoutKit();
  ~CLayoutKit();
  CLayoutKit(const CLayoutKit&) = delete;
  CLayoutKit& operator=(const CLayoutKit&) = delete;

  // Takes the window's present client size as its first and smallest size.
  void Attach(CWnd* window);
  bool IsAttached() const { return m_window != nullptr; }
  void AddItem(int id, double left, double top, double right, double bottom);
  void AddItem(HWND control, double left, double top, double right, double bottom);
  // New fractions for a control added before; its first place stays what it was.
  void SetFractions(int id, double left, double top, double right, double bottom);
  // A row of (id, stretch) within the span [from, to] of the width's growth; its tops and bottoms
  // move by `top` and `bottom` of the height's growth.
  void AddRow(const std::vector<std::pair<int, int>>& items, double from, double to, double top, double bottom);
  // A column: the same with width and height swapped.
  void AddColumn(const std::vector<std::pair<int, int>>& items, double from, double to, double left, double right);
  void SetMinSize(CSize size);
  void ShowSizeGrip(bool show);
  // Places every control for the window's present client size.
  void Layout();

  // The stored place of the section; none when there is no valid record.
  static std::optional<CRect> LoadPlacement(const CString& section);
  static void SavePlacement(const CString& section, const CRect& place);

private:
  struct Item {
    HWND control;
    CRect base;
    double left, top, right, bottom;
  };
  HWND Control(int id) const;

  CWnd* m_window = nullptr;
  CSize m_base, m_min;
  std::vector<Item> m_items;
  QSizeGrip* m_grip = nullptr;
  bool m_showGrip = true;
};
