#pragma once
// Report-view lists that answer questions while they draw: whether to draw the whole control
// themselves first, and for each item and each cell the font and colours, whether to draw it
// themselves and whether to draw over it afterwards. A list takes over a dialog's list view with
// SubclassDlgItem; its cells are then painted through those questions.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/ui/HeaderCtrl.h"
#include "platform/ui/ListCtrl.h"

class CDC;
class QStyledItemDelegate;
class QObject;

// "Use the control's own colour".
constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// The list base of the custom-drawn lists.
class CCorrectCutOffListCtrl : public CListCtrl {
public:
  void doCorrectCutOff(CWnd*, bool) {}
};

class CCustomDrawListCtrl : public CCorrectCutOffListCtrl {
public:
  CCustomDrawListCtrl();
  ~CCustomDrawListCtrl() override;
  BOOL SubclassDlgItem(int id, CWnd* dialog);

  // What a cell is drawn with, as the questions answered it.
  struct CellLook {
    COLORREF text = CLR_DEFAULT;
    COLORREF background = CLR_DEFAULT;
    CFont* font = nullptr;
  };
  CellLook GetCellLook(int item, int subItem);

  virtual bool IsDraw() { return false; }
  // True: the control draws nothing itself.
  virtual bool OnDraw(CDC*, const CRect&) { return false; }
  virtual bool IsNotifyItemDraw() { return false; }
  virtual CFont* FontForItem(int, UINT, LPARAM) { return nullptr; }
  virtual COLORREF FgColorForItem(int, UINT, LPARAM) { return CLR_DEFAULT; }
  virtual COLORREF BkColorForItem(int, UINT, LPARAM) { return CLR_DEFAULT; }
  virtual bool IsItemDraw(int, UINT, LPARAM) { return false; }
  virtual bool OnItemDraw(CDC*, int, UINT, LPARAM) { return false; }
  virtual bool IsNotifySubItemDraw(int, UINT, LPARAM) { return false; }
  virtual bool IsNotifyItemPostPaint(int, UINT, LPARAM) { return false; }
  virtual bool IsItemPostDraw() { return false; }
  virtual bool OnItemPostDraw(CDC*, int, UINT, LPARAM) { return false; }
  virtual CFont* FontForSubItem(int, int, UINT, LPARAM) { return nullptr; }
  virtual COLORREF FgColorForSubItem(int, int, UINT, LPARAM) { return CLR_DEFAULT; }
  virtual COLORREF BkColorForSubItem(int, int, UINT, LPARAM) { return CLR_DEFAULT; }
  virtual bool IsSubItemDraw(int, int, UINT, LPARAM) { return false; }
  virtual bool OnSubItemDraw(CDC*, int, int, UINT, LPARAM) { return false; }
  virtual bool IsNotifySubItemPostPaint(int, int, UINT, LPARAM) { return false; }
  virtual bool IsSubItemPostDraw() { return false; }
  virtual bool OnSubItemPostDraw(CDC*, int, int, UINT, LPARAM) { return false; }

private:
  friend class CCustomDrawDelegate;
  // The cell's questions around its default painting (`paint` draws it with the look).
  struct CellStage {
    CellLook look;
    bool skipDefault = false;
    bool itemPost = false, subItemPost = false;
  };
  CellStage PrepareCell(int item, int subItem, UINT state, LPARAM data, CDC* dc);
  void FinishCell(const CellStage& stage, int item, int subItem, UINT state, LPARAM data, CDC* dc);

  std::unique_ptr<QStyledItemDelegate> m_delegate;
  std::unique_ptr<QObject> m_filter;
};

// One row's or column's colours and font (the font is not owned).
struct CListDecorSet {
  COLORREF background = RGB(255, 255, 255);
  COLORREF text = RGB(0, 0, 0);
  CFont* font = nullptr;
};

// The colours and fonts of a decorated list by row and by column; with rows first a row's set
// wins over a column's.
class CListDecorModel {
public:
  explicit CListDecorModel(bool rowsFirst = false, bool fillBackground = false, COLORREF background = 0xFFFFFFFF)
      : m_rowsFirst(rowsFirst), m_fillBackground(fillBackground), m_background(background) {}

  void SetColTextDecor(int column, const CListDecorSet& set) { Put(m_columns, column, set); }
  void SetRowTextDecor(int row, const CListDecorSet& set) { Put(m_rows, row, set); }
  void DeleteColTextDecor(int column) { Drop(m_columns, column); }
  void DeleteRowTextDecor(int row) { Drop(m_rows, row); }
  bool ColTextDecorIsSet(int column) const { return Find(m_columns, column); }
  bool RowTextDecorIsSet(int row) const { return Find(m_rows, row); }
  // Only for set entries.
  const CListDecorSet& GetColTextDecor(int column) const { return *Find(m_columns, column); }
  const CListDecorSet& GetRowTextDecor(int row) const { return *Find(m_rows, row); }
  // The set that decorates the cell, null for none.
  const CListDecorSet* ForCell(int row, int column) const;
  bool IsRowsFirst() const { return m_rowsFirst; }
  bool IsFillBackground() const { return m_fillBackground; }
  COLORREF GetBackground() const { return m_background; }

private:
  using Sets = std::vector<std::shared_ptr<const CListDecorSet>>;
  static void Put(Sets& sets, int index, const CListDecorSet& set);
  static void Drop(Sets& sets, int index);
  static const CListDecorSet* Find(const Sets& sets, int index);

  Sets m_columns, m_rows;
  bool m_rowsFirst, m_fillBackground;
  COLORREF m_background;
};

// The fonts that show texts of each code page, made once each: Arial's height 12 with the face
// and character set the chart library finds for the code pages.
class CCodePageFonts {
public:
  // The code page whose font shows the text, -1 when the text needs no special font.
  int CodePageOf(const CString& text);
  CFont* FontOf(int codePage) const;

private:
  std::map<int, std::unique_ptr<CFont>> m_fonts;
};

// A list header that asks for each item's font as it lays its items out; the draw and colour
// questions are those of the custom-drawn controls (the header draws its items itself).
class CCustomDrawHeaderCtrl : public CHeaderCtrl {
public:
  virtual bool IsDraw() { return false; }
  virtual bool OnDraw(CDC*, const CRect&) { return false; }
  virtual bool IsNotifyItemDraw() { return false; }
  virtual bool IsNotifyPostPaint() { return false; }
  virtual bool IsPostDraw() { return false; }
  virtual bool OnPostDraw(CDC*, const CRect&) { return false; }
  virtual CFont* GetFontForItem(int, LPARAM) { return nullptr; }
  virtual COLORREF GetFgColorForItem(int, LPARAM) { return CLR_DEFAULT; }
  virtual COLORREF GetBkColorForItem(int, LPARAM) { return CLR_DEFAULT; }
  virtual bool IsNotifyItemPostPaint(int, LPARAM) { return false; }
  virtual bool IsItemDraw(int, LPARAM) { return false; }
  virtual bool OnItemDraw(CDC*, int, LPARAM) { return false; }
  virtual bool IsItemPostDraw() { return false; }
  virtual bool OnItemPostDraw(CDC*, int, LPARAM) { return false; }

  // Shows every item in the font it is given now.
  void UpdateItemFonts();
};

// The header of a decorated list: a title that needs a font of its script's code page is shown
// in one, bound to its column.
class CCustomDecoratedListCtrlHeader : public CCustomDrawHeaderCtrl {
public:
  bool IsNotifyItemDraw() override { return true; }
  CFont* GetFontForItem(int item, LPARAM) override;
  // The column's code page, -1 when its title needs no special font.
  int GetItemCodePage(int item) const;

  // The list's columns changed: the bindings follow their columns.
  void OnColumnInserted(int item, const CString& title);
  void OnColumnTitled(int item, const CString& title);
  void OnColumnDeleted(int item);

private:
  void Bind(int item, const CString& title);
  CCodePageFonts m_fonts;
  std::map<int, int> m_items;
};

class CCustomDecoratedListCtrl : public CCustomDrawListCtrl {
public:
  explicit CCustomDecoratedListCtrl(CListDecorModel* model = nullptr, bool ownsModel = false);
  ~CCustomDecoratedListCtrl() override;
  // Frees an owned model first.
  void SetDecorModel(CListDecorModel* model, bool ownsModel);
  CListDecorModel* GetDecorModel() const { return m_model; }
  BOOL SubclassDlgItem(int id, CWnd* dialog);
  // Takes the list's header over on first use.
  CCustomDecoratedListCtrlHeader* GetCustomHeaderCtrl();

  int InsertColumn(int column, LPCWSTR heading, int format = LVCFMT_LEFT, int width = -1) override;
  BOOL DeleteColumn(int column) override;
  BOOL SetColumnHeading(int column, LPCWSTR heading) override;

  bool IsDraw() override { return m_model && m_model->IsFillBackground(); }
  bool OnDraw(CDC* dc, const CRect& place) override;
  bool IsNotifyItemDraw() override { return true; }
  bool IsNotifySubItemDraw(int, UINT, LPARAM) override { return true; }
  CFont* FontForSubItem(int item, int subItem, UINT state, LPARAM data) override;
  COLORREF FgColorForSubItem(int item, int subItem, UINT state, LPARAM data) override;
  COLORREF BkColorForSubItem(int item, int subItem, UINT state, LPARAM data) override;

private:
  CListDecorModel* m_model;
  bool m_ownsModel;
  CCustomDecoratedListCtrlHeader m_header;
};


// A decorated list whose undecorated cells show in a font that can write their text.
class CCodePageCustomDrawListCtrl : public CCustomDecoratedListCtrl {
public:
  using CCustomDecoratedListCtrl::CCustomDecoratedListCtrl;
  CFont* FontForSubItem(int item, int subItem, UINT state, LPARAM data) override;
  // The code page remembered for the cell: -1 for none needed; absent before it was drawn.
  const int* RememberedCodePage(int item, int subItem) const;

private:
  CCodePageFonts m_fonts;
  std::map<std::pair<int, int>, int> m_cells;
};
