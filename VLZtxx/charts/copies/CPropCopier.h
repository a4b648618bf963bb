#pragma once
// Copies the properties of one model object onto another, in one project or into another, each
// change carried out as a project command (so it is undoable and announced like an edit). It is
// also a property selector: an outer selector (consulted first) may narrow and adjust what is
// copied. Between projects the field assigner maps field-definition ids; without one, references
// into the source project are left out of the properties.
//
// The copier holds no references: all its pointers are plain, and it lives on the caller's stack
// for one operation. The source project is fixed by the first propcpy of its life.
#include "VLZtxx/records/ExpressionCopy.h"
#include "VLZtxx/RefTranslator.h"
#include "vlx/XAction.h"
#include "vlx/XObj.h"

class XChDrawing;
class XProject;
class XVariant;

class CPropCopier : public IXPropSelector, public vlx::CObj {
public:
  CPropCopier(IXPropSelector* selector, IXFieldAssigner* assigner);
  CPropCopier(const CPropCopier& other);
  CPropCopier& operator=(const CPropCopier& other);
  ~CPropCopier() override;

  // The source may offer an iterator: then each element's properties go to the target in turn.
  void propcpy(vlx::XObj* target, vlx::XObj* source);
  // propcpy, then the source's value.
  void fullcpy(vlx::XObj* target, vlx::XObj* source);
  // A drawing with its table cells or legend items; drawings of one chart always match by id.
  void drawingcpy(XChDrawing* target, XChDrawing* source, bool matchById);
  // A copy that made objects anew in the target (boxes and their records) names them here, so
  // that references to their sources follow; without it such references are left out.
  void TranslateMadeBy(RefTranslator* made) { m_made = made; }
  // References into the source's project that the copies so far left out of their properties.
  LONG DroppedCount() const { return m_dropped; }

protected:
  LONG getPropIds(const EXProperty*& ids) override;
  bool preAnalyze(XProperty* property) override;
  bool hasPropId(EXProperty kind) override;

private:
  bool crossProject(vlx::XObj* referenced) const;
  // An expression for the target, or null when it cannot go there.
  XPtr<CExpression> expressionFor(CExpression* expression) const;
  // The target's field definition for a source field definition, or null.
  XPtr<vlx::XObj> fieldDefFor(vlx::XObj* fieldDef) const;
  bool keepExpression(CExpressionPtr& expression) const;
  bool keepSplitValue(XVariant& value) const;
  bool keepLayout(XPtr<vlx::XObj>& layout) const;
  bool keepIconField(XPtr<vlx::XObj>& icon) const;
  bool keepMade(XPtr<vlx::XObj>& object) const;
  void adjust(XProperty* property);
  void copyLegend(XChDrawing* target, XChDrawing* source, bool matchById);
  void execute(LONG code, const XVariant& argument, vlx::XObj* target);

  IXFieldAssigner* m_assigner;
  IXPropSelector* m_selector;
  RefTranslator* m_made = nullptr;
  vlx::XObj* m_target = nullptr;
  XProject* m_sourceProject = nullptr;
  XProject* m_targetProject = nullptr;  // of the target while a property is adjusted
  LONG m_dropped = 0;
};
