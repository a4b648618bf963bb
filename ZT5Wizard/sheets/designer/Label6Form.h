#pragma once
// The box-layout designer's canvas: it draws one box-content layout schematically, lets the user
// select items and cells, drag items in from the field list or about the layout, drag margins
// and column borders, add separator lines and type text boxes in place. Every edit goes into the
// layout (a working copy), after which the box is laid out again.
#include "ZT5Wizard/ZT5WizardApi.h"
#include <memory>

#include "ZTViewCtrl/XBitmapButton.h"
#include "platform/gdi/CFont.h"
#include "platform/ui/Controls.h"
#include "platform/ui/ScrollView.h"
#include "vlx/IPUPicture.h"
#include "sheets/designer/CellFormatPasses.h"
#include "sheets/designer/LayoutItemSelection.h"
#include "sheets/designer/DragManager.h"
#include "sheets/designer/SLayoutManager.h"

class CStdPropList;
class CTextBoxEdit;
class IXBoxPropHelper;

// What the canvas asks of the page that holds it.
class ILabel6Page {
public:
  virtual ~ILabel6Page() = default;
  // The cell-format sheet over the selection, on a page type (0 text box, 8 image, 21 options).
  virtual void formatCells(int pageType) = 0;
  virtual void updateButtons() = 0;
  virtual void setDirty(bool dirty) = 0;
  virtual bool isMetric() const = 0;
  virtual void refillItems() = 0;
  virtual void showSubBoxProperties(bool on) = 0;
  // The stored picture of a picture field; none when the page knows of none.
  virtual XPtr<vlxpu::IPUPicture> fieldPicture(LONG fieldId) {
    (void)fieldId;
    return {};
  }
  // The box sheet's helper that picks and stores pictures; null for none.
  virtual IXBoxPropHelper* pictureHelper() { return nullptr; }
};

class ZT5WIZARD_API CLabel6Form : public CScrollView, public CSLayoutManager, public CDragIntrerface {
public:
  enum ETool { kSelectTool = 0, kInsetLineTool = 2, kFullLineTool = 3 };
  enum EDropZone { kAbove = 0, kBelow = 1, kLeft = 2, kRight = 3, kInto = 4, kNone = 5 };
  enum EMarginHit { kNoMargin = 0, kLeftMargin = 1, kRightMargin = 2, kTopMargin = 3, kBottomMargin = 4 };
  enum EBorderHit { kColumnBorder = 0, kRowBorder = 1, kNoBorder = 2 };
  // The context menu's command that takes the item out of the layout.
  static constexpr UINT ID_CLEAR = 32787;
  // The context menu's format commands: the cell-format sheet on the options, text or picture page.
  static constexpr UINT ID_FORMAT_OPTIONS = 32786, ID_FORMAT_TEXT_BOX = 32788, ID_FORMAT_IMAGE = 32789;

  CLabel6Form(vlxl6::ILSBoxLayout* layout, CDragManager* manager, ILabel6Page* page, int dpi = 96);
  ~CLabel6Form() override;

  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  void OnInitialUpdate() override;
  void ChangeLayout(vlxl6::ILSBoxLayout* layout) override;

  // What the page sets and asks.
  void SetMargin(int index, double inches);
  void SetColumnCount(int count);
  void SetToolMode(int mode) { m_tool = mode; }
  int GetToolMode() const { return m_tool; }
  void SetShowMargins(bool on);
  // The page's button states come from these two counts over the shown layout.
  int getSelectedItemsCount() const;
  bool hasSelectedFilledLayout() const;
  void SetShowColumnLines(bool on);
  bool IsShowMargins() const { return m_showMargins; }
  bool IsShowColumnLines() const { return m_showColumnLines; }
  void Relayout();
  void UpdateScrollSizes();
  designer::CLayoutItemSelection& Selection() { return m_selection; }
  // The small button beside a selected picture that picks its picture.
  static constexpr UINT ID_PICTURE_BUTTON = 100;
  void HidePictureButton();
  CXBitmapButton* PictureButton() const { return m_pictureButton.get(); }

  // The cell-format sheet over the selection: the items' looks are collected into the list, the
  // sheet opens on the start page, and its apply comes back through ApplyFormatToItems.
  void FormatSelection(CStdPropList& list, const designer::PictureCollector& pictures, UINT startPage);
  // Writes the applied list to the selected items, or to every item for the entire-box mode.
  void ApplyFormatToItems(CStdPropList* list, int applyMode);
  // The label text of the field items, all or the selected ones.
  void ApplyFieldLabelText(const CString& text, bool selectedOnly);
  // Texts that label a field no longer placed, or one that shows its own label, become plain.
  void SyncFieldLabels();
  bool IsSubBoxLayout();

  // Layout edits as the drops make them.
  static EDropZone GetDropZone(vlxl6::ILSItem* item, const CRect& rect, const CPoint& point);
  bool InsertItemRow(LONG row, LONG column, vlxl6::ILSItem* item);
  bool IsAtOwnPlace(LONG row, LONG column, vlxl6::ILSItem* item);
  bool PlaceItem(vlxl6::ILSCell* cell, LONG index, vlxl6::ILSItem* item);
  static void CompactLayout(vlxl6::ILSBoxLayout* layout);
  void DropAt(vlx::XObj* dragged, vlxl6::ILSItem* target, const CPoint& point, bool fromCanvas);
  // Where the dragged items would go on the target: none beside a sub-box or with several items,
  // and for a sub-box none outside the main grid.
  EDropZone DropZoneFor(vlx::XObj* dragged, vlxl6::ILSItem* target, const CPoint& point);

  // Measures and hit tests, in window pixels.
  CSize MeasureItem(vlxl6::ILSItem* item, int availableWidth) override;
  static CSize SizeForText(const CSize& text);
  CPoint GetContentOrigin(bool scrolled) const;
  vlxl6::ILSItem* ItemFromPoint(const CPoint& point, CRect* rect = nullptr) const;
  CRect BoxFrame() const;
  int HitTestMargin(const CPoint& point) const;
  int HitTestCellBorder(const CPoint& point, int& index) const;
  void DragMargin(int margin, const CPoint& point);
  void DragColumnWidth(int column, double anchor, const CPoint& point);
  // The tooltip over the point: an item's text that does not fit it, else the hovered margin's
  // value; empty for none.
  CString TipText(const CPoint& point);
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
  CString ItemText(vlxl6::ILSItem* item) const;
  // The picture a static picture or a picture field shows; none for other items.
  XPtr<vlxpu::IPUPicture> PictureOf(vlxl6::ILSItem* item) const;
  // Lets the user pick the picture of a static picture or of a picture field the helper can
  // store one for; true when one was picked.
  bool ChoosePicture(vlxl6::ILSItem* item);
  bool CanChoosePicture(vlxl6::ILSItem* item);

  // The drag participant's part.
  void onDragOver(int x, int y, vlx::XObj* item, bool isSource) override;
  void drawDragItem(CDC* dc, vlx::XObj* item, const CRect& rect) override;
  bool hitTestDragItem(int x, int y, XPtr<vlx::XObj>& item, CRect& rect) override;
  void onDrop(vlx::XObj* item, int x, int y, bool isSource) override;
  void onItemDraggedOut(vlx::XObj* item) override;

  // In-place editing of a text box.
  void StartEdit(vlxl6::ILSItem* item, const CPoint& point);
  void EndEdit(bool keep);
  CTextBoxEdit* Editor() const { return m_edit.get(); }
  vlxl6::ILSItem* EditedItem() const { return m_edited.get(); }

  void OnDraw(CDC* dc) override;
  void OnMouseMove(UINT flags, CPoint point);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  LRESULT OnEditEnd(WPARAM keep, LPARAM editor);
  void OnClear();
  void OnFormatCommand(UINT id);
  void OnPictureButton();

protected:
  DECLARE_MESSAGE_MAP()

private:
  bool isSelected(vlxl6::ILSItem* item) const;
  bool isItemDragRunning() const;
  void notifySelectionChanged();
  // The separator a click of the line tool adds or removes at the point.
  struct CSeparatorHit {
    bool found = false;
    bool column = false;
    bool remove = false;
    int index = -1;
    int32_t kind = 0;
  };
  CSeparatorHit separatorAt(const CPoint& point) const;
  void toggleSeparator(const CPoint& point);
  // With a line tool: what a click at the point would do.
  void updateBorderCursor(const CPoint& point);
  void compactAll();
  void remeasure();
  void showPictureButton(vlxl6::ILSItem* item);
  void selectFont(CDC* dc);
  void drawGrid(CDC* dc, const CPoint& origin);
  // Draws the item's picture into the rectangle; false when it has none with an image.
  bool drawPicture(CDC* dc, vlxl6::ILSItem* item, CRect rect) const;
  int ColumnAt(int x) const;

  ILabel6Page* m_page;
  designer::CLayoutItemSelection m_selection;
  CFont m_font;
  std::unique_ptr<CTextBoxEdit> m_edit;
  std::unique_ptr<CXBitmapButton> m_pictureButton;
  XPtr<vlxl6::ILSItem> m_pictureItem;
  XPtr<vlxl6::ILSItem> m_edited;
  CString m_editStart;
  XPtr<vlxl6::ILSItem> m_hover;
  XPtr<vlxl6::ILSItem> m_context;
  int m_tool = kSelectTool;
  bool m_showMargins = false;
  bool m_showColumnLines = false;
  int m_hoverMargin = kNoMargin;
  bool m_columnHover = false;
  int m_hoverColumn = -1;
  double m_anchor = 0;
  bool m_dragging = false;
  bool m_paintSuspended = false;
};
