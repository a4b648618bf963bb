#pragma once
// The main program's table-editing controller as a recording stand-in: what the table and its grid
// told it, and the answers they get.
#include <string>
#include <vector>

#include "ZTChart/elements/free/CZTTableView.h"
#include "platform/gdi/GdiGeometry.h"

class CRecordingTableEditor : public IXTableEditor {
public:
  void ResetTable() override { calls.push_back("ResetTable"); }
  void ResetGridView() override {
    calls.push_back("ResetGridView");
    gridView = nullptr;
  }
  CZTTableView* GetGridView() override { return gridView; }
  CZTFreeObjTable* GetEditedTable() override { return table; }
  void OnTableEndTracking(uint32_t row, uint32_t col, int kind, CSize* size) override {
    const int asked = kind == kColumnTracked ? size->cx : size->cy;
    calls.push_back(Cell("OnTableEndTracking", row, col) + " " + std::to_string(kind) + " " + std::to_string(asked));
    if (gridView) seenSize = kind == kColumnTracked ? gridView->GetColWidth(col) : gridView->GetRowHeight(row);
    if (correctedSize > 0) (kind == kColumnTracked ? size->cx : size->cy) = correctedSize;
  }
  void OnTableEndEditing(uint32_t row, uint32_t col) override { calls.push_back(Cell("OnTableEndEditing", row, col)); }
  void ShowCellContextMenu(uint32_t row, uint32_t col) override {
    calls.push_back(Cell("ShowCellContextMenu", row, col));
  }
  void OnDeActivateTableEditor(XChartApp*) override { calls.push_back("OnDeActivateTableEditor"); }
  bool IsInactive() override { return inactive; }

  static std::string Cell(const char* what, uint32_t row, uint32_t col) {
    return std::string(what) + " " + std::to_string(row) + "," + std::to_string(col);
  }

  std::vector<std::string> calls;
  CZTTableView* gridView = nullptr;
  CZTFreeObjTable* table = nullptr;
  bool inactive = false;
  // The tracked size the editor leaves, when positive; and the size the grid showed while it heard.
  int correctedSize = 0;
  int seenSize = 0;
};
