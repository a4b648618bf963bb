#pragma once
// The import's record lists: each cell shows in the font the import's code-page holder gives
// for its field and record.
#include <map>

#include "ZT5Wizard/ICodePageHolder.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/CustomDrawListCtrl.h"

class ZT5WIZARD_API CCPHolderCustomDrawListCtrl : public CCustomDecoratedListCtrl {
public:
  CCPHolderCustomDrawListCtrl(CListDecorModel* model, ICodePageHolder* holder, bool ownsModel = false)
      : CCustomDecoratedListCtrl(model, ownsModel), m_pHolder(holder) {}
  void SetCodePageHolder(ICodePageHolder* holder) { m_pHolder = holder; }
  // Sets the cell's text, adding the row when it is at or past the end; the row keeps its
  // record's key and the column, from a non-negative id, its field. False without a text.
  bool SetItemTextCP(int row, int column, const CString* text, LONG rowKey, LONG fieldId);
  CFont* FontForSubItem(int item, int subItem, UINT state, LPARAM data) override;

private:
  ICodePageHolder* m_pHolder;
  std::map<int, LONG> m_columnFields;
  std::map<int, LONG> m_rowKeys;
};
