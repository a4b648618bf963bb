#pragma once
// The box template of a box: the field definitions its content layout shows and its box design,
// each list filled from the box or from the field the list stands for, in a project of its own.
#include "vlx/XAction.h"
#include "vlx/XChDesign.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class XIFHolder;

namespace vlx {

class CBoxDsnTemplateBuilder : public IXFieldAssigner, public IXPropSelector, public CAutoObj {
public:
  explicit CBoxDsnTemplateBuilder(XIFHolder* holder);

  // 0 with the template handed out; -3 without out or template (a second build), -5 when a
  // structural node has no visible box to take the look from.
  LONG Build(XProject** out, XChPosition* source);

  bool hasPropId(EXProperty kind) override;
  // Writes the property into the template itself, so the copier never applies it.
  bool preAnalyze(XProperty* property) override;

private:
  static void PickTopBox(XChPosition* box, void* builder);
  void copyFieldDefs();
  void copyBoxDesign();
  void setOn(vlx::XObj* target, XProperty* property);
  void writeFieldDef(XProperty* property);
  void writeDesignItem(XProperty* property);

  XPtr<XProject> m_template;
  XPtr<XChPosition> m_source;
  LONG m_level = -1;
  XPtr<XChFieldDef> m_fieldDef;      // the definition being copied
  XPtr<XChDesignList> m_designList;  // the list being filled
};

}  // namespace vlx
