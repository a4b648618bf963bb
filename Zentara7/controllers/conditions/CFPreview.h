#pragma once
// How a box looks when the selected condition is true: the condition's format laid over a real
// box of the chart in a temporary design, which the chart library draws. Painting happens in the
// control's paint event only; the dialog repaints it when the record or its format changes.
#include "controllers/conditions/PaintedControl.h"
#include "vlx/XAction.h"
#include "vlx/XPtr.h"

class CCondItem;
class CDC;
class XChDesignList;
class XChPosition;
class XProject;
class XProperty;
struct RECT;

// Copies the properties a box offers into one element of the temporary design, leaving alone
// the fields the condition overrides.
class CCFPrepare : public IXPropSelector, public vlx::CAutoObj {
public:
  CCFPrepare(XChDesignList* list, bool);
  LONG getPropIds(const EXProperty*& ids) override;
  bool preAnalyze(XProperty* property) override;
  bool hasPropId(EXProperty kind) override;

private:
  XPtr<XProject> m_project;
  XPtr<XChDesignList> m_list;
};

class CCFPreview : public CPaintedControl {
public:
  CCFPreview() = default;
  void SetRecord(CCondItem* record) { m_record = record; }
  CCondItem* GetRecord() const { return m_record; }
  void SetPosition(XChPosition* position) { m_position = position; }
  // The control's picture for the rectangle: the window colour and the record's preview.
  void DrawItem(CDC* dc, const RECT& rect) override;

private:
  void DrawRecord(CDC* dc, const RECT& rect);

  CCondItem* m_record = nullptr;
  XPtr<XChPosition> m_position;
};
