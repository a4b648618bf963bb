#pragma once
// The owners of conditional formats as the condition editor sees them: a chart, whose formats
// change how its boxes look, or a profile, whose formats change how its field values and labels
// look (simple) or which member profiles it shows (composite). The kind is the editor's mode:
// 0 chart, 1 simple profile, 2 composite profile.
#include <list>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"
#include "vlx/XPtr.h"

class CAutoTempObj;
class CCondFormatSet;
class CCondItem;
class XChBoxDesign;
class XChClamping;
class XChPosition;
class XChProfile;
class XChart;
class XIterator;
class XProject;
namespace vlx {
class XObj;
}

class ICondCatcher {
public:
  virtual ~ICondCatcher() = default;
  // The editor's caption; false keeps the dialog's own.
  virtual bool GetTitle(CString* text) = 0;
  virtual XChPosition* GetPosition() = 0;
  virtual XProject* GetProject() = 0;
  virtual vlx::XObj* GetOwner() = 0;
  virtual int GetKind() = 0;
  // Appends one record per conditional format of the owner, in the owner's order.
  virtual bool LoadItems(std::list<CCondItem*>* items) = 0;
  // A new record, not yet in the project; the caller owns it.
  virtual CCondItem* CreateItem(const WCHAR* name) = 0;
  // Index 0 the value formats (the chart's only collection), 1 the label formats.
  virtual bool GetClamping(XChClamping** clamping, int index) = 0;
  // The number of conditional formats; -1 without a collection.
  virtual int GetCount() = 0;
  virtual CCondFormatSet* CreateFormatSet(const WCHAR* name) = 0;
  // A new default design of the owner, deleted again when the guard's scope ends.
  virtual void CreateDefaultDesign(CAutoTempObj* guard, XChBoxDesign** design) = 0;
  virtual bool GetMemberProfiles(std::vector<DWORD>* ids) = 0;
  virtual bool EnumFieldDefs(XIterator** fieldDefs) = 0;
};

class CCondBaseCatcher : public ICondCatcher {
public:
  CCondBaseCatcher(vlx::XObj* position, vlx::XObj* project);
  XChPosition* GetPosition() override { return m_position.get(); }
  XProject* GetProject() override { return m_project.get(); }
  int GetCount() override;
  bool GetMemberProfiles(std::vector<DWORD>*) override { return false; }

protected:
  // The format set of a new condition: its group record and the owner's default design, read
  // into the value map and, for a profile, the label map too.
  CCondFormatSet* NewFormatSet(const WCHAR* name, bool withLabels);

  XPtr<XChPosition> m_position;
  XPtr<XProject> m_project;
};

class CCondGroupCatcher : public CCondBaseCatcher {
public:
  CCondGroupCatcher(vlx::XObj* position, vlx::XObj* project, vlx::XObj* chart);
  bool GetTitle(CString*) override { return false; }
  vlx::XObj* GetOwner() override;
  int GetKind() override { return 0; }
  bool LoadItems(std::list<CCondItem*>* items) override;
  CCondItem* CreateItem(const WCHAR* name) override;
  bool GetClamping(XChClamping** clamping, int index) override;
  CCondFormatSet* CreateFormatSet(const WCHAR* name) override;
  void CreateDefaultDesign(CAutoTempObj* guard, XChBoxDesign** design) override;
  bool EnumFieldDefs(XIterator** fieldDefs) override;

private:
  XPtr<XChart> m_chart;
};

class CCondProfCatcher : public CCondBaseCatcher {
public:
  CCondProfCatcher(vlx::XObj* position, vlx::XObj* project, vlx::XObj* profile);
  bool GetTitle(CString* text) override;
  vlx::XObj* GetOwner() override;
  int GetKind() override { return m_kind; }
  bool LoadItems(std::list<CCondItem*>* items) override;
  CCondItem* CreateItem(const WCHAR* name) override;
  // A composite profile has only value formats: both indexes name them.
  bool GetClamping(XChClamping** clamping, int index) override;
  CCondFormatSet* CreateFormatSet(const WCHAR* name) override;
  void CreateDefaultDesign(CAutoTempObj* guard, XChBoxDesign** design) override;
  bool GetMemberProfiles(std::vector<DWORD>* ids) override;
  bool EnumFieldDefs(XIterator** fieldDefs) override;

  void SetProfile(XChProfile* profile, bool composite, const std::vector<DWORD>& members);

private:
  XPtr<XChProfile> m_profile;
  DWORD m_kind = 1;
  std::vector<DWORD> m_members;
};
