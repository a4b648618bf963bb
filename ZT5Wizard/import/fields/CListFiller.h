#pragma once
// Lists the imported records for the wizard's pages: one column per field, one row per record,
// each cell as text, in the import's sort order when asked. The sorted order is kept in the
// project (parameter 10006) so that later listings need not sort again; whoever changes the
// records or the sort order removes it.
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "ZTViewCtrl/AdvSortInfo.h"
#include "platform/Types.h"
#include "vlx/XPtr.h"

class XChFieldDef;
class XChFieldVal;
class XChOffice;
class XChScenario;
class XProject;

// Whether one record sorts before another under the sort settings; a record the scenario lacks
// sorts before none.
class ZT5WIZARD_API COfficeCompare {
public:
  COfficeCompare(XChScenario* offices, const CAdvSortInfo& info);
  virtual ~COfficeCompare() = default;
  bool operator()(LONG recordA, LONG recordB) const;

private:
  XPtr<XChScenario> m_offices;
  CAdvSortInfo m_info;
};

class ZT5WIZARD_API CListFiller {
public:
  class IDataReciever {
  public:
    virtual int AddColumn(int column, LONG fieldId, const WCHAR* name) = 0;
    // The new row's index.
    virtual int AddRow() = 0;
    // `value` is the field value the text was made from.
    virtual int SetCell(int row, int column, const WCHAR* text, XChFieldVal* value) = 0;

  protected:
    ~IDataReciever() = default;
  };

  static constexpr LONG kOrderPid = 10006;

  // A negative row limit lists every record.
  CListFiller(IDataReciever* receiver, XProject* project, int maxRows);
  // Without ids every field of the project is a column, else the fields of the ids in their
  // order (ids without a field are left out).
  void Fill(const LONG* fieldIds, int count, bool sorted);

private:
  // The stored order, else the records in the import's sort order (stored then).
  std::vector<LONG> CollectRecords(XChScenario* scenario);
  void WriteRow(XChOffice* office, const std::vector<XPtr<XChFieldDef>>& columns);
  void WriteCell(int row, int column, XChFieldVal* value);

  IDataReciever* m_receiver;
  XPtr<XProject> m_project;
  int m_maxRows;
};
