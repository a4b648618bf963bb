#pragma once
// The refresh's one call into the import engine: a chart's data source read again into a new
// source project, the chart's fields matched with what the source delivers now, and a result
// through which the main program reads both.
#include <map>
#include <utility>
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

class CExpression;
class CMapBreakAt;
class CMapFormat;
class CMapSpecial;
class XObject;
class XProject;
class XZTDbMgr;

// Chart field id to (source field id, refreshed); the refresh's creator owns it.
class IDMAP : public vlx::CObj {
public:
  std::map<LONG, std::pair<LONG, bool>> entries;
};

// Where the re-import reports what it changed: kind 1 field mapping notes, kind 0 the rest.
class IImportRefreshErrorsHandler {
public:
  virtual void AddMessage(const CString& text, int kind) = 0;

protected:
  ~IImportRefreshErrorsHandler() = default;
};

// Where a consolidation reports: its messages, kind 0 a unit file missing and kind 1 a field a
// later unit file lacks, and the first unit file's project when that gives the result its look.
class ICollabRefreshHandler {
public:
  virtual void AddMessage(const CString& text, int kind) = 0;
  virtual void TakeProject(XProject* project) = 0;

protected:
  ~ICollabRefreshHandler() = default;
};

// Keeps the messages of kinds 1 and 0; any other kind is dropped.
template <class Interface>
class CImportErrors : public Interface {
public:
  void AddMessage(const CString& text, int kind) override {
    if (kind == 1) m_kind1.push_back(text);
    else if (kind == 0) m_kind0.push_back(text);
  }
  const std::vector<CString>& Kind1() const { return m_kind1; }
  const std::vector<CString>& Kind0() const { return m_kind0; }

private:
  std::vector<CString> m_kind1;
  std::vector<CString> m_kind0;
};

class IRfImportData {
public:
  virtual CMapFormat* GetMapFormat() = 0;
  virtual CMapSpecial* GetMapSpecial() = 0;
  virtual CMapBreakAt* GetMapBreakAt() = 0;
  // A special column's value given to an object of the chart.
  virtual bool ApplySpecialValue(XObject* object, const CString& value) = 0;
  virtual bool ApplySpecialValue(XObject* object, const CString& first, const CString& second) = 0;
  virtual bool IsCombineEnabled() = 0;
  virtual LONG GetCombineFieldId() = 0;
  virtual bool IsCombineLeafsOnly() = 0;
  virtual bool IsCombineWithoutPeers() = 0;
  virtual CExpression* GetCombineExpression() = 0;
  virtual int GetMultiRecordStyle() = 0;
  virtual bool IsFlatten() = 0;
  virtual bool IsGroupEnabled() = 0;
  virtual bool IsGroupLeafsOnly() = 0;
  virtual bool IsGroupWithoutPeers() = 0;
  virtual LONG GetGroupFieldId() = 0;
  virtual CExpression* GetGroupExpression() = 0;
  virtual int GetMessageCount() = 0;
  // False when i is outside 0 to count - 1.
  virtual bool GetMessage(int i, CString& text) = 0;

protected:
  ~IRfImportData() = default;
};

// What a consolidation refresh reports: the template project (null without one), the messages
// of kind 0 and those of kind 1.
class IRfCollaborationData {
public:
  virtual XProject* GetTemplateProject() = 0;
  virtual int GetErrorCount() = 0;
  // False when i is outside 0 to count - 1.
  virtual bool GetError(int i, CString& text) = 0;
  virtual int GetMessageCount() = 0;
  virtual bool GetMessage(int i, CString& text) = 0;

protected:
  ~IRfCollaborationData() = default;
};

class IRfImportResult : public virtual vlx::XObj {
public:
  // 0 a data import, 1 a consolidation.
  virtual int GetKind() = 0;
  virtual XProject* GetSourceProject() = 0;
  virtual IDMAP* GetIdMap() = 0;
  virtual IRfImportData* GetImportData() = 0;
  virtual IRfCollaborationData* GetCollaborationData() = 0;
};

enum EReimportRslt { kReimported = 0, kNotReimported = 2 };

// On kReimported `result` holds one reference for the caller; otherwise it is not written. With
// `interactive` false nothing is shown. A CRefreshAbortException passes through.
ZT5WIZARD_API EReimportRslt DoXReimport(XZTDbMgr* db, XProject* chart, IRfImportResult** result, bool interactive);
// Whether the chart's source can still be found; with `showMessage` a missing file is reported.
ZT5WIZARD_API bool DoXCheckImportDataSource(XZTDbMgr* db, XProject* chart, bool showMessage);
