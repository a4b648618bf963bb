#pragma once
// The branch template of a node: how its branch is laid out and connected, level by level (the
// line, shadow, branch layout and spacing of the first box met at each level, as simple designs)
// and the chart's arrow settings, in a project of its own, with a preview picture of its sample
// organisation. New projects from such a template start with that sample (XBuildBranchSample).
#include <set>

#include "vlx/XChPosition.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class XIFHolder;

namespace vlx {

class CBranchTemplateBuilder {
public:
  explicit CBranchTemplateBuilder(XIFHolder* holder);

  // 0 with the template handed out; -3 without out or template (a second build).
  LONG Build(XProject** out, XChPosition* source);

private:
  void collectBranch(XChPosition* top);
  void collectNode(XChPosition* node);
  void storeChartStyle(XChPosition* node);
  void storeLevelFormats(XChPosition* owner, LONG level);
  void storePreview();

  XPtr<XProject> m_template;
  XPtr<XChPosition> m_root;
  LONG m_baseLevel = 1;
  std::set<LONG> m_done;  // relative levels whose formats are stored
};

}  // namespace vlx
