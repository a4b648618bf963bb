#pragma once
// Trees that answer, while they draw, whether to draw the whole control themselves first and for
// each item its font and colours, whether to draw it themselves and whether to draw over it
// afterwards. A colour of CLR_DEFAULT keeps the tree's own.
#include <map>
#include <memory>

#include "ZTViewCtrl/CustomDrawListCtrl.h"
#include "platform/ui/TreeCtrl.h"

class CCustomDrawTreeCtrl : public CTreeCtrl {
public:
  CCustomDrawTreeCtrl();
  ~CCustomDrawTreeCtrl() override;
  BOOL SubclassDlgItem(int id, CWnd* dialog);
  // What the item is drawn with, as the questions answered it.
  CCustomDrawListCtrl::CellLook GetItemLook(HTREEITEM item);

  virtual bool IsDraw() { return false; }
  virtual bool OnDraw(CDC*, const CRect&) { return false; }
  virtual bool IsNotifyItemDraw() { return false; }
  virtual CFont* FontForItem(HTREEITEM, UINT, LPARAM) { return nullptr; }
  virtual COLORREF FgColorForItem(HTREEITEM, UINT, LPARAM) { return CLR_DEFAULT; }
  virtual COLORREF BkColorForItem(HTREEITEM, UINT, LPARAM) { return CLR_DEFAULT; }
  virtual bool IsItemDraw(HTREEITEM, UINT, LPARAM) { return false; }
  virtual bool OnItemDraw(CDC*, HTREEITEM, UINT, LPARAM) { return false; }
  virtual bool IsNotifyItemPostPaint(HTREEITEM, UINT, LPARAM) { return false; }
  virtual bool IsItemPostDraw() { return false; }
  virtual bool OnItemPostDraw(CDC*, HTREEITEM, UINT, LPARAM) { return false; }

private:
  friend class CCustomDrawTreeDelegate;
  std::unique_ptr<QStyledItemDelegate> m_delegate;
  std::unique_ptr<QObject> m_filter;
};

// A tree whose items show in a font that can write their text.
class CCustomUnicodeTreeCtrl : public CCustomDrawTreeCtrl {
public:
  bool IsNotifyItemDraw() override { return true; }
  CFont* FontForItem(HTREEITEM item, UINT state, LPARAM data) override;
  // The code page remembered for the item: -1 for none needed; absent before it was drawn.
  const int* RememberedCodePage(HTREEITEM item) const;

protected:
  void OnDeleteItem(HTREEITEM item) override { m_items.erase(item); }

private:
  CCodePageFonts m_fonts;
  std::map<HTREEITEM, int> m_items;
};
