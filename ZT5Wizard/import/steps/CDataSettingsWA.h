#pragma once
// The data-settings step: where the raw source columns become the chart's fields. It finds the
// Position and Reports To columns, recognises the special columns and keeps the field table and
// the sort order with the manager's parameters, so that a stored import replays it.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "VLZtxx/CLocaleService.h"
#include "ZT5Wizard/CFieldAnalyzer.h"
#include "import/fields/CImportFieldCache.h"
#include "ZT5Wizard/CImportFieldTable.h"
#include "ZT5Wizard/CImportSortInfo.h"
#include "ZT5Wizard/CSetupRecords.h"
#include "ZT5Wizard/CWizardAction.h"

class CImportManager;
class XChFieldDef;
class XProperty;

class ZT5WIZARD_API CDataSettingsWA : public CWizardAction {
public:
  // The set-up log, the merges and whether new source data waits for its set-up.
  static constexpr int kSetupLogPid = 1020, kMergesPid = 1135, kSetupPendingPid = 1167;

  CDataSettingsWA(CImportManager* manager, bool referenceMode);
  bool IsReferenceMode() const { return m_referenceMode; }

  bool Load() override;
  bool Execute() override;
  bool Save() override;

  CImportFieldTable& GetFieldTable() { return m_fieldTable; }

  // A new field whose value on each record is the fields' non-empty texts joined by blanks;
  // with `exclude` the fields it was made of are no longer imported. Its id, or -1.
  LONG MergeFields(const LONG* ids, int count, int32_t schema, const WCHAR* name, bool exclude);
  // Deletes every field made by merging and gives the merged fields back; how many went.
  int UndoAllMerges();
  // The same for the given merges, the last first.
  void UndoMerges(const CMergeRecord* merges, int count);
  const std::vector<CMergeRecord>& GetMerges() const { return m_merges; }

  // The page's field changes; both go into the set-up log (parameter 1020) that a stored import
  // replays, a type change unless it is quiet. The type is a basic type (1 text ... 6 date) or a
  // whole schema (a category); a change the project refuses leaves the field and the log as they were.
  // A type that not all of the field's values fit, chosen in a run with a user, is first put to
  // the type-change check (the page's warning); a refusal changes nothing.
  bool ChangeFieldType(LONG fieldId, int basicType, bool quiet);
  using TypeChangeCheck = std::function<bool(XChFieldDef* field, int basicType, bool quiet)>;
  void SetTypeChangeCheck(TypeChangeCheck check) { m_typeChangeCheck = std::move(check); }
  bool RenameField(LONG fieldId, const CString& name);
  bool IsHyperlinked(LONG fieldId) const;
  void SetHyperlinked(LONG fieldId, bool on);
  bool IsNotImported(LONG fieldId) const { return m_fieldTable.IsKindOpen(fieldId); }
  // The special column the field is (0 "isassistant" ... 8 "auxreportsto"), or -1.
  int GetSpecialColumn(LONG fieldId) const;
  bool SetExcluded(LONG fieldId, bool excluded) { return m_fieldTable.SetKind(fieldId, excluded); }
  CString GetOrigFieldName(LONG fieldId) const;
  LONG GetDottedLineField() const;
  void SetDottedLineField(LONG fieldId);
  bool IsAutoUpdateDottedLine() const;
  void SetAutoUpdateDottedLine(bool on);
  XProperty* GetChartStyle() const;
  XProperty* GetTextStyle() const;
  XProperty* GetShadow() const;
  const CImportSortInfo& GetSortInfo() const { return m_sortInfo; }
  // Takes sort settings of the import project that differ from the present ones; with a sort
  // field the records are sorted by them and the settings stored. True when it sorted.
  bool ApplySortInfo(const CAdvSortInfo& info);
  // New source data waits for its set-up (parameter 1167).
  bool IsSetupPending() const;
  // Recognises the special columns anew, for fields added after the step loaded.
  bool RedetectSpecialFields();
  bool IsLastStep() const;
  CXWizardPage* CreatePage() override;

private:
  // The Position (1016) and Reports To (1017) fields: the stored ones, else the pair of columns
  // that scores best.
  bool DetectKeyFields();
  void DetectSpecialColumns();
  // Gives every plain text field the type its special column or its values suggest; an empty
  // column of no special column is excluded.
  void TypeFields();
  void TypeField(XChFieldDef* field);
  // Tells the log that the field's impossible dates stay text.
  void ReportImpossibleDates(XChFieldDef* field, const CColumnStats& stats);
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
  // Applies the set-up log to fields of the same name and type (a damaged log is reported and
  // applied not at all), then gives the fields the field table's hyperlink flags.
  void ReplaySetupLog();
  void AppendLogRecord(const CSetupLogRecord& record);
  // The merges of parameter 1135 made again; a damaged record ends the reading.
  void ReapplyMerges();
  void StoreMerges();
  // Deletes a field made by a merge, with its source name and its table entry.
  void DeleteMergedField(LONG fieldId);
  bool AsksBeforeTypeChange(XChFieldDef* field, int basicType, const CColumnStats& stats) const;

  CImportManager* m_import;
  bool m_referenceMode;
  CLocaleService m_defaultLocale;
  XLocaleInfo* m_locale;
  std::unique_ptr<CFieldAnalyzer> m_analyzer;
  CImportFieldTable m_fieldTable;
  // The values a type change would lose, for a later type they fit.
  CImportFieldCache m_fieldCache;
  CImportSortInfo m_sortInfo;
  TypeChangeCheck m_typeChangeCheck;
  // Per field the type pass saw: true when it had its type already or from a special column.
  std::map<LONG, bool> m_typed;
  // Fields whose impossible dates the log has named already.
  std::set<LONG> m_datesReported;
  std::vector<CMergeRecord> m_merges;
};
