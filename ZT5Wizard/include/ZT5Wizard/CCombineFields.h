#pragma once
// The fields whose values make up a position's text in the import's hierarchy views, in display
// order, kept in parameter 1215 of the import's parameter store. Picture fields are never shown.
#include <vector>

#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class IPidMgr;
class XChFieldVal;
class XChRecord;

class ZT5WIZARD_API CCombineFields {
public:
  explicit CCombineFields(XProject* project) : m_project(project) {}
  virtual ~CCombineFields() = default;

  bool CanShowField(LONG fieldId) const;
  bool AddField(LONG fieldId);
  void SetFields(const std::vector<LONG>& fieldIds);
  const std::vector<LONG>& GetFields() const { return m_fields; }
  bool IsEqual(const std::vector<LONG>& fieldIds) const { return fieldIds == m_fields; }

  // A missing value or one shorter than one id leaves the list as it is.
  void Load(const IPidMgr& store);
  // An empty list writes nothing, so the last stored choice stays.
  void Save(IPidMgr& store) const;

  // The record's values of the listed fields joined by ", "; empty values leave no trace.
  void BuildRecordText(XChRecord* record, CString& text) const;
  static bool FieldValueToText(XChFieldVal* value, CString& text, bool removeLineBreaks);

private:
  XPtr<XProject> m_project;
  std::vector<LONG> m_fields;
};
