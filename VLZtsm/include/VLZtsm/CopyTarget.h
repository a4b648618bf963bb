#pragma once
// Where a copy of nodes goes, and what it could not keep: changedMeaning is set when a field or
// a constant was missing there, so that the copied rule no longer means what the source meant.

class XProject;
class IXFieldAssigner;

namespace expression {

struct CopyTarget {
  XProject* project = nullptr;          // null: the copy stays in the source's project
  IXFieldAssigner* assigner = nullptr;  // required with a project
  bool changedMeaning = false;
};

}  // namespace expression
