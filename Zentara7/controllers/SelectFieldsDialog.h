#pragma once
// The check list of Select Fields: the project's field definitions by name, checked where their
// id is among the chosen ones. OK keeps the checked ids and drops the unchecked definitions from
// the list handed in.
#include <vector>

#include "ZtCommon/LevelDialogs.h"

class CCmnFieldDef;
class CCmnFieldDefList;

class CSelectFieldsDialog : public CCheckListDialog {
public:
  CSelectFieldsDialog(CCmnFieldDefList& fields, std::vector<LONG>& chosen, CWnd* parent);
  int GetHelpID() override { return 187; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

private:
  CCmnFieldDefList& m_fields;
  std::vector<LONG>& m_chosen;
  // The definitions in the order of the list's items.
  std::vector<CCmnFieldDef*> m_listed;
};
