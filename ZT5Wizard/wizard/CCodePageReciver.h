#pragma once
// Fills a record grid of the import's pages from CListFiller: one column per field, one row per
// record, each cell drawn in the code page of its field and record. Once filled, each column is
// as wide as its heading or its widest cell.
#include <map>

#include "import/fields/CListFiller.h"
#include "vlx/XProject.h"

class CCPHolderCustomDrawListCtrl;

class CCodePageReciver : public CListFiller::IDataReciever {
public:
  // With `columns`, notes which grid column shows which field.
  explicit CCodePageReciver(CCPHolderCustomDrawListCtrl& grid, std::map<LONG, int>* columns = nullptr)
      : m_grid(grid), m_columns(columns) {}
  ~CCodePageReciver();
  CCodePageReciver(const CCodePageReciver&) = delete;
  CCodePageReciver& operator=(const CCodePageReciver&) = delete;

  int AddColumn(int column, LONG fieldId, const WCHAR* name) override;
  int AddRow() override;
  int SetCell(int row, int column, const WCHAR* text, XChFieldVal* value) override;
  // The cell's text, kept with its record and field; a value without a record leaves it empty.
  static void SetCellCP(CCPHolderCustomDrawListCtrl& grid, int row, int column, const WCHAR* text, XChFieldVal* value);

private:
  CCPHolderCustomDrawListCtrl& m_grid;
  std::map<LONG, int>* m_columns;
  int m_rows = 0;
};
