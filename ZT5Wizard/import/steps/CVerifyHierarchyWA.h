#pragma once
// The hierarchy-verification step: builds the chart from the records whenever it loads or a
// hierarchy setting changes, keeps the user's corrections (CHierarchyChanges) and the fields
// that name a position in the hierarchy views, and at execution stores the corrections and
// deletes the persons the data filter took out.
#include <memory>

#include "ZT5Wizard/CCombineFields.h"
#include "ZT5Wizard/CHierarchyChanges.h"
#include "ZT5Wizard/CImportFieldTable.h"
#include "ZT5Wizard/CImportManager.h"
#include "ZT5Wizard/CWizardAction.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "import/hierarchy/IModificationInterface.h"

class XChFieldDef;

class ZT5WIZARD_API CVerifyHierarchyWA : public CWizardAction, public IModificationInterface {
public:
  explicit CVerifyHierarchyWA(CImportManager* manager);

  bool Load() override;
  bool Execute() override;
  bool Save() override;
  CXWizardPage* CreatePage() override;

  void SetTopPosition(XChPosition* position) override;
  void RemovePositions(const std::vector<XPtr<XChPosition>>& positions) override;
  void SetLevelActions(const std::vector<TLevelAction>& cuts) override;
  void ResetFilter(bool rebuild) override;

  // The hierarchy settings; each rebuilds the chart when asked. A field already set changes nothing.
  void SetPositionField(XChFieldDef* field, bool rebuild);
  void SetReportsToField(XChFieldDef* field, bool rebuild);
  void SetTopOfChart(ETopOfChart method, const WCHAR* value);
  void SetEmptyHierarchy(bool on, bool rebuild);
  bool IsRemoveUnassigned() const;
  void SetRemoveUnassigned(bool on);
  bool IsKeepMapperChanges() const;
  void SetKeepMapperChanges(bool on);
  void RecordMapperChanges(const std::vector<THierarchyMove>& moves, const std::vector<XPtr<XChPosition>>& removed);
  bool HasChanges() const;
  void SaveChanges();
  void Rebuild();

  CHierarchyChanges& GetChanges() { return m_changes; }
  CImportManager* GetImportManager() const { return m_import; }
  CCombineFields& GetCombineFields() { return m_shownFields; }
  const CImportFieldTable& GetFieldCache() const { return m_fieldCache; }
  LONG GetUniqueFieldId() const { return m_uniqueFieldId; }
  void SetUniqueFieldId(LONG id) { m_uniqueFieldId = id; }

private:
  void ChooseDefaultShownField();

  CImportManager* m_import;
  // Holds the project, so it goes last: the changes hold boxes of the project.
  CCombineFields m_shownFields;
  CHierarchyChanges m_changes;
  CImportFieldTable m_fieldCache;
  LONG m_uniqueFieldId = -1;
};
