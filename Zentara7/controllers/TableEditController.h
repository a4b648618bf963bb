#pragma once
// The tool of kind 11: it edits a table free object in place through ZTChart's grid, laid over the
// table at the view's zoom. A typed cell becomes one "Edit Cell" step, a dragged border one
// "Resize object(s)" step that ends the tool, and a right click on a cell opens its Cell
// Properties. It is the application's one active table editor while it is current.
//
// The grid and the hub reach it through IXTableEditor, whose operations stand for these ones of
// the table editor: ResetTable for DetachTable, ResetGridView for DetachTableView, GetGridView
// for GetTableView, GetEditedTable for GetTable, OnTableEndTracking for OnTableSizeChanged,
// OnTableEndEditing for OnCellEdited, ShowCellContextMenu for ShowCellProperties,
// OnDeActivateTableEditor for OnTableViewClosing and IsInactive for IsEarlyActivated.
#include <memory>

#include "ZTChart/elements/free/IXTableEditor.h"
#include "controllers/ZTController.h"

class CZTFreeObjTable;
class CZTTableView;
class XChDrawingTable;
class XChDrawingTableItem;

class CTableEditController : public CZTController, public IXTableEditor {
public:
  static constexpr int kKind = 11;

  CTableEditController() = default;
  ~CTableEditController() override;

  int GetControllerKind() const override { return kKind; }
  // A forced start keeps the view's selection shown.
  bool IsSelectionController() const override { return m_earlyActivated; }
  void OnBeforeActivate() override { m_earlyActivated = true; }
  // Takes the table the viewport's record names, becomes the active table editor and shows the
  // grid with the cell under the starting click current.
  void OnActivate() override;
  // Another table made active is edited instead.
  void SyncWithActiveElement() override;

  // The narrowest size a dragged border may leave, given the size before the drag, the size of
  // it and the next one together (0 for the last, which has no neighbour) and the least size.
  static int ClampTrackedSize(int asked, int before, int withNext, int least);

  // IXTableEditor
  void ResetTable() override { m_table = nullptr; }
  void ResetGridView() override;
  CZTTableView* GetGridView() override { return m_grid.get(); }
  CZTFreeObjTable* GetEditedTable() override { return m_table; }
  // Every drag but one of the hidden headers ends the tool.
  void OnTableEndTracking(uint32_t row, uint32_t col, int kind, CSize* size) override;
  void OnTableEndEditing(uint32_t row, uint32_t col) override;
  void ShowCellContextMenu(uint32_t row, uint32_t col) override;
  // The pending cell is committed and the tool returns to selecting.
  void OnDeActivateTableEditor(XChartApp* app) override;
  bool IsInactive() override { return m_earlyActivated; }

protected:
  // A press off the edited table ends editing the way a double click there would start it.
  void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  XChDrawingTable* drawingTable() const;
  XPtr<XChDrawingTableItem> itemAt(uint32_t row, uint32_t col) const;
  void bindTable(CZTFreeObjTable* table);
  void createGrid();
  void forwardStartingClick();
  // The new sizes of the columns (rows) and the object fitted to the grid, in one step.
  void resize(uint32_t index, bool columns, int& asked);
  void fitObjectToGrid();
  void commitPendingCell();

  CZTFreeObjTable* m_table = nullptr;
  std::unique_ptr<CZTTableView> m_grid;
  bool m_closing = false;
  bool m_earlyActivated = false;
};
