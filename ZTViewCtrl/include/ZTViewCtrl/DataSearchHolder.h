#pragma once
// What the search panel keeps of its state in each document, so that switching documents brings
// back that document's last search. A copy shares the expression.
#include "VLZtsm/CExpression.h"
#include "vlx/XPtr.h"

struct CDataSearchHolder {
  BYTE advancedMode = 0;
  // Set on restore: the search runs again.
  BYTE reRun = 0;
  // Set by the document once a record is stored.
  BYTE stored = 0;
  int scope = 0;
  BYTE dragCopies = 0;
  BYTE highlight = 0;
  int titleRowHeight = 0;
  int sortFieldId = -1;
  BYTE noResults = 0;
  // Set on restore: the panel sets itself up at once.
  BYTE openGrid = 0;
  XPtr<CExpression> expression;
};

// The keeper of the search panel's state: every document of the main program.
class ISearchDataHolder {
public:
  // False while nothing was stored; otherwise the stored record.
  virtual bool getSearchExpression(CDataSearchHolder* out) = 0;
  // Keeps a copy of the record, marked stored, with the open-grid flag given and re-run set when
  // asked (left as it came otherwise).
  virtual void storeSearchExpression(CDataSearchHolder* holder, bool openGrid, bool reRun) = 0;

protected:
  ~ISearchDataHolder() = default;
};
