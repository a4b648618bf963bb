#pragma once
// The position tools: a click on a box inserts new positions related to it (a manager above it,
// assistants or subordinates below it, co-workers beside it) in one step; choosing the tool again
// raises how many. The view's insertion keys use them at the hot box without a click.
#include <vector>

#include "controllers/NewController.h"
#include "vlx/XChPosition.h"
#include "vlx/XPtr.h"

class CNewPositionController : public CNewController, public CEmptyPropAnalyzer {
public:
  static constexpr int kMaxCount = 99;
  // Away from the boxes, and over a box that refuses the new position.
  static constexpr UINT kCursorNoBox = 1000, kCursorRefused = 1195;

  bool OnSetCursor(CWnd* window, UINT hitTest) override;
  bool CanShowProperties() const override { return false; }
  bool CanEditChart() const override { return true; }
  int IncrementCreateCount() override;
  bool HasCreateCount() const override { return true; }
  int GetCreateCount() const override { return m_count; }
  LONG getPropIds(const EXProperty*& ids) override;
  // The tool hands out no properties of its own.
  void GetProps(LONG, IXPropAnalyzer*, IXPropSelector*) override { CanAnalyzeProperties(); }
  bool CreateObject(const CRect& rect) override;

  // 0 right co-worker, 1 left co-worker, 2 subordinate, 3 assistant, 4 manager.
  virtual int GetRelation() const = 0;
  bool CreatePositions(CZTBox* box);
  // Then the select tool, at once.
  bool CreatePositionsAndReturn(CZTBox* box);
  // The cursor over a box that accepts the new position.
  virtual UINT GetCursorId() const = 0;
  bool IsOverValidTarget() const;
  virtual bool CanAttachTo(CZTBox* box) const;
  // The branch style the new positions are arranged in under their superior; kNoLayout for the
  // superior's own.
  static constexpr int kNoLayout = 256;
  void SetBranchLayoutCode(int code) { m_layoutCode = code; }
  int GetBranchLayoutCode() const { return m_layoutCode; }

protected:
  // A position layout brings only its shown state, and shown.
  bool FitProperty(XProperty* property) override;
  virtual UINT GetStepName() const = 0;
  // The cursor for one new position or for several.
  UINT CountedCursor(UINT one, UINT several) const { return m_count > 1 ? several : one; }
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  CZTBox* BoxUnderCursor() const;
  // The new positions take the tool's branch style where their superior's differs.
  void ArrangeInLayout(CZTModel& model, const std::vector<XPtr<XChPosition>>& made) const;

  int m_count = 1;
  int m_layoutCode = kNoLayout;
};

// Positions below the target: never at a box with a sub-chart below it.
class CNewDependentController : public CNewPositionController {
public:
  bool CanAttachTo(CZTBox* box) const override;
};

class CNewAssistantController : public CNewDependentController {
public:
  int GetControllerKind() const override { return 14; }
  int GetRelation() const override { return 3; }
  UINT GetCursorId() const override { return CountedCursor(1023, 1030); }
  LONG getPropIds(const EXProperty*& ids) override;

protected:
  UINT GetTitleId() const override;
  UINT GetStepName() const override;
};

class CNewSubordinateController : public CNewDependentController {
public:
  int GetControllerKind() const override { return 15; }
  int GetRelation() const override { return 2; }
  UINT GetCursorId() const override { return CountedCursor(1024, 1029); }

protected:
  UINT GetTitleId() const override;
  UINT GetStepName() const override;
};

// Positions beside or above the target: never at a linked clone or the top of a shown branch.
class CNewPeerAndManagerController : public CNewPositionController {
public:
  bool CanAttachTo(CZTBox* box) const override;
};

class CNewManagerController : public CNewPeerAndManagerController {
public:
  int GetControllerKind() const override { return 13; }
  int GetRelation() const override { return 4; }
  UINT GetCursorId() const override { return 1022; }
  // A manager is always made alone.
  int IncrementCreateCount() override { return GetCreateCount(); }
  bool preAnalyze(XProperty* property) override;

protected:
  UINT GetTitleId() const override;
  UINT GetStepName() const override;
};

class CNewLeftPeerController : public CNewPeerAndManagerController {
public:
  int GetControllerKind() const override { return 16; }
  int GetRelation() const override { return 1; }
  UINT GetCursorId() const override { return CountedCursor(1026, 1027); }

protected:
  UINT GetTitleId() const override;
  UINT GetStepName() const override;
};

class CNewRightPeerController : public CNewPeerAndManagerController {
public:
  int GetControllerKind() const override { return 17; }
  int GetRelation() const override { return 0; }
  UINT GetCursorId() const override { return CountedCursor(1025, 1028); }

protected:
  UINT GetTitleId() const override;
  UINT GetStepName() const override;
};
