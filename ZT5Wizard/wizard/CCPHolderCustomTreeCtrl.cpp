#include "wizard/CCPHolderCustomTreeCtrl.h"

HTREEITEM CCPHolderCustomTreeCtrl::Remember(HTREEITEM item, LONG rowKey) {
  if (item && rowKey >= 0) m_rowKeys[item] = rowKey;
  return item;
}

HTREEITEM CCPHolderCustomTreeCtrl::InsertItemCP(LPCWSTR text, int image, int selectedImage, LONG rowKey,
                                                HTREEITEM parent, HTREEITEM after) {
  return Remember(InsertItem(text, image, selectedImage, parent, after), rowKey);
}

HTREEITEM CCPHolderCustomTreeCtrl::InsertItemCP(LPCWSTR text, LONG rowKey, HTREEITEM parent, HTREEITEM after) {
  return Remember(InsertItem(text, parent, after), rowKey);
}

CFont* CCPHolderCustomTreeCtrl::FontForItem(HTREEITEM item, UINT, LPARAM) {
  const auto key = m_rowKeys.find(item);
  if (!m_pHolder || m_nFieldId < 0 || key == m_rowKeys.end()) return nullptr;
  CFont* font = nullptr;
  return m_pHolder->GetPersonFieldFont(m_nFieldId, key->second, &font) == ICodePageHolder::CPH_OK ? font : nullptr;
}
