#pragma once
// The import's hierarchy trees: one field per tree, each item showing in the font the import's
// code-page holder gives for that field of the item's record.
#include <map>

#include "ZT5Wizard/ICodePageHolder.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/CustomDrawTreeCtrl.h"

class ZT5WIZARD_API CCPHolderCustomTreeCtrl : public CCustomDrawTreeCtrl {
public:
  CCPHolderCustomTreeCtrl(ICodePageHolder* holder, LONG fieldId) : m_pHolder(holder), m_nFieldId(fieldId) {}
  void SetFieldId(LONG fieldId) { m_nFieldId = fieldId; }
  // The item keeps its record's key when that is not negative.
  HTREEITEM InsertItemCP(LPCWSTR text, int image, int selectedImage, LONG rowKey, HTREEITEM parent = TVI_ROOT,
                         HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItemCP(LPCWSTR text, LONG rowKey, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);

  bool IsNotifyItemDraw() override { return true; }
  CFont* FontForItem(HTREEITEM item, UINT state, LPARAM data) override;

protected:
  void OnDeleteItem(HTREEITEM item) override { m_rowKeys.erase(item); }

private:
  HTREEITEM Remember(HTREEITEM item, LONG rowKey);

  ICodePageHolder* m_pHolder;
  LONG m_nFieldId;
  std::map<HTREEITEM, LONG> m_rowKeys;
};
