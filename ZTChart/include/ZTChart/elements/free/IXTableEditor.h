#pragma once
// The main program's table-editing controller, as the free table, its grid and the hub reach it.
// The controller owns the visible grid over the edited table; the table and that grid only keep it.
#include "ZTChart/ZTChartApi.h"
#include <cstdint>

class CSize;
class CZTFreeObjTable;
class CZTTableView;
class XChartApp;

class ZTCHART_API IXTableEditor {
public:
  // What OnTableEndTracking reports.
  enum ETracked : int { kRowTracked = 1, kColumnTracked = 2 };

  // Forget the table being edited: it is going.
  virtual void ResetTable() = 0;
  // Forget the controller's grid view: it is going.
  virtual void ResetGridView() = 0;
  virtual CZTTableView* GetGridView() = 0;
  virtual CZTFreeObjTable* GetEditedTable() = 0;
  // A border drag ended on the row (kRowTracked) or column (kColumnTracked) numbered row or col:
  // size holds the height (cy) or width (cx) asked for, in pixels, and the controller may correct
  // it. The grid shows the sizes from before the drag while it is told.
  virtual void OnTableEndTracking(uint32_t row, uint32_t col, int kind, CSize* size) = 0;
  // Grid rows and columns count from 1.
  virtual void OnTableEndEditing(uint32_t row, uint32_t col) = 0;
  virtual void ShowCellContextMenu(uint32_t row, uint32_t col) = 0;
  // The hub ends the editor through this when another one starts.
  virtual void OnDeActivateTableEditor(XChartApp* app) = 0;
  // While true the grid handles no right-button clicks.
  virtual bool IsInactive() = 0;

protected:
  ~IXTableEditor() = default;
};
