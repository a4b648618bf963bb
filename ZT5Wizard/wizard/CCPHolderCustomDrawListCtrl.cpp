#include "ZT5Wizard/CCPHolderCustomDrawListCtrl.h"

bool CCPHolderCustomDrawListCtrl::SetItemTextCP(int row, int column, const CString* text, LONG rowKey, LONG fieldId) {
  if (!text || row < 0) return false;
  if (row >= GetItemCount()) row = InsertItem(GetItemCount(), u"");
  if (row < 0 || !SetItemText(row, column, *text)) return false;
  m_rowKeys[row] = rowKey;
  if (fieldId >= 0) m_columnFields.emplace(column, fieldId);
  return true;
}

CFont* CCPHolderCustomDrawListCtrl::FontForSubItem(int item, int subItem, UINT state, LPARAM data) {
  if (CFont* decorated = CCustomDecoratedListCtrl::FontForSubItem(item, subItem, state, data)) return decorated;
  const auto field = m_columnFields.find(subItem);
  const auto key = m_rowKeys.find(item);
  if (!m_pHolder || field == m_columnFields.end() || key == m_rowKeys.end()) return nullptr;
  CFont* font = nullptr;
  return m_pHolder->GetPersonFieldFont(field->second, key->second, &font) == ICodePageHolder::CPH_OK ? font : nullptr;
}
