#include "wizard/CCodePageReciver.h"

#include "ZT5Wizard/CCPHolderCustomDrawListCtrl.h"
#include "platform/ui/ListCtrl.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"

CCodePageReciver::~CCodePageReciver() {
  for (int column = 0; column < m_grid.GetColumnCount(); ++column)
    if (!m_grid.SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER)) break;
}

int CCodePageReciver::AddColumn(int column, LONG fieldId, const WCHAR* name) {
  const int index = m_grid.InsertColumn(column, name, LVCFMT_LEFT);
  if (m_columns) (*m_columns)[fieldId] = index;
  return index;
}

int CCodePageReciver::AddRow() { return m_grid.InsertItem(m_rows++, u""); }

int CCodePageReciver::SetCell(int row, int column, const WCHAR* text, XChFieldVal* value) {
  SetCellCP(m_grid, row, column, text, value);
  return 0;
}

void CCodePageReciver::SetCellCP(CCPHolderCustomDrawListCtrl& grid, int row, int column, const WCHAR* text, XChFieldVal* value) {
  XPtr<XChPerson> person;
  if (value && text) value->GetPerson(&person);
  if (!person) return;
  const CString cell(text);
  grid.SetItemTextCP(row, column, &cell, person->GetId(), value->GetId());
}
