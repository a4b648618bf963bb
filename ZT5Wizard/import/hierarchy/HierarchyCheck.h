#pragma once
// What is wrong with the records' hierarchy before a chart is built from them: no records, no
// id or no manager column, records sharing an id, records whose managers form a loop, and records
// whose manager id no record has. Records are counted from 1 in the order the source gave them.
#include <vector>

#include "platform/CString.h"

class CImportManager;

struct CHierarchyFindings {
  size_t records = 0;
  bool noPositionField = false;
  bool noReportsToField = false;
  // Each: the records that share one id.
  std::vector<std::vector<size_t>> duplicates;
  // Each: the records of one loop, in the order they report to each other.
  std::vector<std::vector<size_t>> loops;
  // Records whose manager id no record has.
  std::vector<size_t> unknownManagers;
  // The id and the manager id of every record.
  std::vector<CString> ids, managers;

  // Findings that stop an import nobody watches: nothing could be built as the data mean it.
  bool IsFatal() const {
    return records == 0 || noPositionField || noReportsToField || !duplicates.empty() || !loops.empty();
  }
  // One line per finding, the fatal ones first.
  std::vector<CString> FatalTexts() const;
  std::vector<CString> WarningTexts() const;
};

// The findings over the records of the import's first scenario, with the id and manager fields
// the import's settings chose; a chart built without a hierarchy checks only the count.
CHierarchyFindings CheckHierarchy(CImportManager& manager);
