#pragma once
// Source columns whose names give them a role in building the chart. Each keyword is known as a
// fixed English word and as a string-table text, so a localised resource library can add a
// translated column name; letter case never counts.
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"

class ZT5WIZARD_API CImportColumnNames {
public:
  // 0 and 1 match any name that contains them; 2 to 10 are the special columns, matched whole.
  enum EColumnType : int {
    ectName = 0,
    ectTitle = 1,
    ectIsAssistant = 2,
    ectBreakAt = 3,
    ectCollapseAt = 4,
    ectBranchStyle = 5,
    ectSubChart = 6,
    ectExclude = 7,
    ectSequence = 8,
    ectFormat = 9,
    ectAuxReportsTo = 10,
    ectNone = 11,
  };

  virtual ~CImportColumnNames() = default;

  static bool IsSpecialType(const CString& name);
  static EColumnType GetType(const CString& name);
  static bool IsType(const CString& name, EColumnType type);
  // Loads the localised texts afresh, after the resource library changed.
  static void Reinit();

private:
  struct NameStrings {
    CString localised;  // lower-cased
    CString keyword;
  };

  CImportColumnNames();
  static CImportColumnNames& Instance();
  bool IsExact(const CString& lower, int entry) const;
  bool CheckWords(const CString& lower, int entry) const;

  NameStrings m_names[ectNone];
};
