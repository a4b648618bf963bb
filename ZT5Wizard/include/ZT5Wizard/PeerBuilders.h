#pragma once
// Joining sibling positions that show the same value in one field: into a group (CSetGroup) or a
// multi-record box (CSetMrb). The chart output runs them once over a new chart; a data refresh
// restores them over a refreshed one. The walk gathers the peers level by level, the lower levels
// first, and hands each set to the builder in the order of the value texts.
#include <vector>

#include "VLZtsm/CExpression.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/Types.h"
#include "vlx/XChPosition.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CImportManager;

using CPeerList = std::vector<XPtr<XChPosition>>;

// The codes a refresh reports the builders' work under.
enum ERefreshLogInfo : int32_t { kRefreshLogMrb = 28, kRefreshLogGroups = 29 };

struct ZT5WIZARD_API MakeGroupsParams {
  int32_t fieldId = -1;  // below 0: no grouping
  bool leavesOnly = false;
  bool withoutPeers = false;
  XPtr<CExpression> condition;
  static MakeGroupsParams From(CImportManager& manager);
};

struct ZT5WIZARD_API MakeMrbParams {
  int32_t fieldId = -1;  // below 0: no boxes
  bool leavesOnly = false;
  bool withoutPeers = false;
  bool flatten = false;
  int32_t style = 0;  // 1: made by the second join command; else by the multi-record layout flag
  XPtr<CExpression> condition;
  static MakeMrbParams From(CImportManager& manager);
};

class ZT5WIZARD_API CPeerBuilder {
public:
  virtual ~CPeerBuilder() = default;
  virtual bool IsSelect(XChPosition* position) const = 0;
  virtual void Change(const CPeerList& peers, XProject* project) = 0;
  virtual bool Refresh(const CPeerList& peers, XProject* project, bool force) = 0;
  virtual bool IsNeedChangeHierarchy() const = 0;
  virtual ERefreshLogInfo GetRefreshInfo() const = 0;
  virtual LONG GetFieldId() const = 0;

protected:
  // Leaves only and the condition, shared by both builders.
  static bool Selects(XChPosition* position, bool leavesOnly, CExpression* condition);
  // Whether a set is joined: two or more, or one when asked for.
  static bool Joins(const CPeerList& peers, XProject* project, bool withoutPeers);
  static void Join(const CPeerList& peers, XProject* project, LONG arrangement);
};

class ZT5WIZARD_API CSetGroup : public CPeerBuilder {
public:
  explicit CSetGroup(MakeGroupsParams* params) : m_params(params) {}
  bool IsSelect(XChPosition* position) const override;
  void Change(const CPeerList& peers, XProject* project) override;
  bool Refresh(const CPeerList& peers, XProject* project, bool force) override;
  bool IsNeedChangeHierarchy() const override { return false; }
  ERefreshLogInfo GetRefreshInfo() const override { return kRefreshLogGroups; }
  LONG GetFieldId() const override { return m_params ? m_params->fieldId : -1; }

private:
  MakeGroupsParams* m_params;
};

class ZT5WIZARD_API CSetMrb : public CPeerBuilder {
public:
  explicit CSetMrb(MakeMrbParams* params) : m_params(params) {}
  bool IsSelect(XChPosition* position) const override;
  void Change(const CPeerList& peers, XProject* project) override;
  // Sets the multi-record flag where it is missing (everywhere with force) and gives the set the
  // look of a box already in a multi-record box nearby; false when nothing needed doing.
  bool Refresh(const CPeerList& peers, XProject* project, bool force) override;
  bool IsNeedChangeHierarchy() const override { return true; }
  ERefreshLogInfo GetRefreshInfo() const override { return kRefreshLogMrb; }
  LONG GetFieldId() const override { return m_params ? m_params->fieldId : -1; }

private:
  MakeMrbParams* m_params;
};

// Gathers the peers under every position from the top down and lets the builder join them.
ZT5WIZARD_API void JoinPeers(XProject* project, XChPosition* top, CPeerBuilder& builder);
// The group and multi-record passes of the chart output over the first chart's top box.
ZT5WIZARD_API void RunGroupPass(XProject* project, MakeGroupsParams& params);
ZT5WIZARD_API void RunMrbPass(XProject* project, MakeMrbParams& params);
