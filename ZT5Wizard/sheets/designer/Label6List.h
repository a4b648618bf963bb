#pragma once
// The list beside the designer canvas: the items that can go into the shown layout (its fields,
// "Text Box" and "Picture"), listed from the layout's templates, and in italics the fields the
// companion sub-box layout shows. Rows are dragged onto the canvas; items dragged from the
// canvas onto the list leave the layout.
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/CustomDrawListCtrl.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/ImageList.h"
#include "sheets/designer/DragManager.h"
#include "vlx/ILSBoxLayout.h"

class CLabel6Form;

class ZT5WIZARD_API CLabel6List : public CCustomDrawListCtrl, public CDragIntrerface {
public:
  // Posted to the list after a refill: it scrolls to its last row.
  static constexpr UINT WM_SHOW_LAST_ROW = 0x914;
  // The pictures of the rows in the list's image strip.
  enum EImage { kFieldImage = 0, kTextBoxImage = 1, kPictureImage = 3 };

  explicit CLabel6List(CDragManager* manager) : CDragIntrerface(manager) {}

  void setCanvas(CLabel6Form* canvas) { m_canvas = canvas; }
  // The layout whose items are listed, and the sub-box layout whose placed fields are listed too.
  void FillFromLayouts(vlxl6::ILSBoxLayout* layout, vlxl6::ILSBoxLayout* companion);
  void RefillItems();
  vlxl6::ILSItem* ItemOfRow(int row) const;

  void onDragOver(int, int, vlx::XObj*, bool) override {}
  void onDragLeave() override {}
  void drawDragItem(CDC* dc, vlx::XObj* item, const CRect& rect) override;
  bool hitTestDragItem(int x, int y, XPtr<vlx::XObj>& item, CRect& rect) override;
  void onItemDraggedIn(vlx::XObj*) override { RefillItems(); }
  void onDrop(vlx::XObj*, int, int, bool) override {}
  void onItemDraggedOut(vlx::XObj*) override { RefillItems(); }

  // Follows the pointer from a drag the list view began until the button goes up or another
  // window takes the mouse.
  void trackDrag(const CPoint& press);
  // Over a row wider than the list, its text.
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
  // The companion layout's fields show in italics.
  bool IsNotifyItemDraw() override { return true; }
  CFont* FontForItem(int row, UINT, LPARAM) override { return GetRowFont(row); }
  CFont* GetRowFont(int row);

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  CString rowText(vlxl6::ILSItem* item) const;
  int rowImage(vlxl6::ILSItem* item) const;
  void makeItalicFont();

  XPtr<vlxl6::ILSBoxLayout> m_layout, m_companion;
  std::vector<XPtr<vlxl6::ILSItem>> m_rows;
  // The rows from here on are the companion layout's fields.
  size_t m_firstCompanionRow = 0;
  CImageList m_images;
  CFont m_italic;
  CLabel6Form* m_canvas = nullptr;
  bool m_columnMade = false;
};
