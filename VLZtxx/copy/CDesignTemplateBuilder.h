#pragma once
// The design template of a box: its whole branch (hidden boxes too), the project's constants,
// criteria, reference groups, profiles, reports and directories and the drawings of its
// sub-chart, copied into a new project whose offices and persons then lose their data.
#include "copy/CCopySelection.h"

class XChPosition;

namespace vlx {

class CDesignTemplateBuilder : public CCopySelection {
public:
  explicit CDesignTemplateBuilder(XChPosition* box);

  LONG CopyTo(XProject** out) override;
  // The copy, then the template's level designs from the copied boxes and its origin; -3 without
  // out.
  LONG Build(XProject** out);

private:
  CDesignTemplateBuilder(XChPosition* box, XPtr<XSelection> selection);
  void addBranch(XChPosition* top);
  void addAll(void (XProject::*list)(XIterator**));
  void removePersonalData(XProject* target);

  XPtr<XSelection> m_selection;  // the drawings keep their place; nothing left out fails
};

}  // namespace vlx
