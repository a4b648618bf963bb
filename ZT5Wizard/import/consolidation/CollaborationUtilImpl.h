#pragma once
// The consolidation run behind CollaborationUtil: the walk of the OrgTree's units, the unit files,
// the field merge and the copies of the units' hierarchies into the new chart. Every walk keeps
// its own stack, so that no depth of chart needs a deeper call stack.
#include <memory>
#include <vector>

#include "ZT5Wizard/CollaborationUtil.h"
#include "vlx/XChPosition.h"

// One unit box of the OrgTree: what names it, its file's project and where its boxes went.
struct CUnitNode {
  CString text;
  XPtr<XProject> project;
  bool noFile = false;
  std::vector<XPtr<XChPosition>> created;  // positions made for the unit, in creation order
  XPtr<XChPosition> target;                // where the unit's content went first
  std::vector<std::unique_ptr<CUnitNode>> children;
};

class _CollaborationUtil : public CollaborationUtil {
public:
  using CollaborationUtil::CollaborationUtil;
  ~_CollaborationUtil() override;

  XPtr<XProject> Run(bool silent, ICollabRefreshHandler* callback) override;
  XPtr<XProject> ShowDialog(CWnd* parent) override;

  // A unit file; with `retry` a missing file is looked for as the viewer file of its name.
  bool OpenSourceFile(XPtr<XProject>& out, const CString& path, bool retry);

private:
  // Any chart file, through the cache while it is active; failures go to the error log.
  bool ReadFile(XPtr<XProject>& out, const CString& path);
  void AskToContinue();
  // The unit's name (or path) from its box; false, with the stop requested, when it shows neither.
  bool UnitText(XChPosition* box, CString& text);
  void VisitUnit(XChPosition* box, CUnitNode& node);
  void WalkUnits(XChPosition* root, CUnitNode& tree);
  void TakeFields(XProject* file);
  void MergeFields(XProject* file);
  void ReportMissingFields(XProject* file, const CString& path);
  void BuildChart(CUnitNode& tree);
  void CopyData(XChPosition* source, XChPosition* target);
  void CopyHierarchy(XChPosition* source, XChPosition* target, CUnitNode& unit);
  // The grafting of a lower unit: each top box of its file merged into the unit above.
  void MergeLowerBoxes(CUnitNode& child, CUnitNode& parent);
  void MergeBox(XChPosition* entry, bool assistant, CUnitNode& child, CUnitNode& parent);
  // The top of the sub-chart opened at the box: one opened now (named after the unit) when it can
  // be, else with `onlyNew` none, else the one the box opens already.
  XPtr<XChPosition> SubChartTop(XChPosition* box, const CString& name, bool onlyNew);
  // The new project with its empty chart named after the OrgTree, inside an update of its own.
  bool MakeNewProject();
  void StoreRefreshInfo();
  bool OpensSubCharts() const { return m_subChartBreaks; }
  void Report(const CString& text, int kind);
  void Execute(const XCommand& command);

  XPtr<XChPosition> m_newTop;
  std::map<std::u16string, LONG> m_newFields;  // the new project's field ids by name
};

// The lower boxes of a box in order, subordinates then assistants; whether each is an assistant.
struct TLowerBox {
  XPtr<XChPosition> box;
  bool assistant = false;
};
std::vector<TLowerBox> LowerBoxes(XChPosition* box);
// Kinds 2 to 4 are boxes of people; the others only carry boxes below them.
bool IsPersonBox(XChPosition* box);
// The box the top sub-chart's boxes hang under.
XPtr<XChPosition> TopOfChart(XProject* project);
