#pragma once
// The data-settings step: where the raw source columns become the chart's fields. It finds the
// Position and Reports To columns, recognises the special columns and keeps the field table and
// the sort order with the manager's parameters, so that a stored import replays it.
#include <map>
#include <memory>

#include "VLZtxx/CLocaleService.h"
#include "ZT5Wizard/CFieldAnalyzer.h"
#include "ZT5Wizard/CImportFieldTable.h"
#include "ZT5Wizard/CImportSortInfo.h"
#include "ZT5Wizard/CWizardAction.h"

class CImportManager;
class XChFieldDef;

class CDataSettingsWA : public CWizardAction {
public:
  CDataSettingsWA(CImportManager* manager, bool referenceMode);
  bool IsReferenceMode() const { return m_referenceMode; }

  bool Load() override;
  bool Execute() override;
  bool Save() override;

  CImportFieldTable& GetFieldTable() { return m_fieldTable; }

private:
  // One record of the set-up log (parameter 1020) that the page appends to: the field as it
  // was, and its new type or its new name.
  struct CLogRecord {
    int32_t id = -1;
    CString name;
    int32_t schema = 0;
    BYTE typeChange = 0;
    int32_t newSchema = 0x20101;  // unchanged
    CString newName;
  };

  // The Position (1016) and Reports To (1017) fields: the stored ones, else the pair of columns
  // that scores best.
  bool DetectKeyFields();
  void DetectSpecialColumns();
  // Gives every plain text field the type its special column or its values suggest; an empty
  // column of no special column is excluded.
  void TypeFields();
  void TypeField(XChFieldDef* field);
  // Gives each field category the column that fits it best, unless that column's type was given.
  void AssignCategories();
  // Names every field without a name after its schema: "Date", "Date 2", ...
  void NameBlankFields();
  // Puts the field that best tells the records apart first: a name field of the fewest
  // repeated values, else the first imported text field.
  void ChoosePrimaryField();
  // The special column the field's name and values make it, or -1.
  int SpecialColumnOf(XChFieldDef* field, const CString& name) const;
  void ResetFieldTable();
  void StoreFieldTable();
  // Applies the set-up log to fields of the same name and type; a damaged log is reported and
  // applied not at all.
  void ReplaySetupLog();

  CImportManager* m_import;
  bool m_referenceMode;
  CLocaleService m_defaultLocale;
  XLocaleInfo* m_locale;
  std::unique_ptr<CFieldAnalyzer> m_analyzer;
  CImportFieldTable m_fieldTable;
  CImportSortInfo m_sortInfo;
  // Per field the type pass saw: true when it had its type already or from a special column.
  std::map<LONG, bool> m_typed;
};
