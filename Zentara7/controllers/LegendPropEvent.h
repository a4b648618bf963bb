#pragma once
// The properties of a legend on their way to "Legend Properties" and back: the legend's frame
// and shadow, and a working copy of its entries that the sheet's pages change. Applying commits
// the copy with the frame in one step. A new legend comes with its still open "Insert legend
// object" step: the first apply closes it, and a sheet cancelled before that removes the legend.
#include <memory>

#include "sheets/IXPropLegenEvent.h"
#include "vlx/XPtr.h"

class CWnd;
class CZTModel;
class CZTTransaction;
class XChDrawing;
class XChDrawingLegend;
class XProject;

class CLegendPropEvent : public IXPropLegenEvent, public CStdPropList {
public:
  static constexpr EPropEventType kType = 2;

  // applied, when given, turns true at the first apply.
  CLegendPropEvent(CZTModel* model, XChDrawing* drawing, bool* applied, std::unique_ptr<CZTTransaction> insertion);
  ~CLegendPropEvent() override;

  int DoProperties(CWnd* parent);
  bool onApply(CStdPropList* list, EApplyMode mode) override;
  EPropEventType GetType() override { return kType; }
  XChDrawingLegend* GetLegendEditState() override { return m_copy.get(); }

private:
  // Whether the drawing is a new legend its sheet has not confirmed yet.
  bool isUnconfirmed() const;
  void removeUnconfirmed();

  XPtr<XChDrawing> m_drawing;
  XPtr<XChDrawingLegend> m_copy;
  CZTModel* m_model;
  XProject* m_project = nullptr;
  std::unique_ptr<CZTTransaction> m_insertion;
  bool* m_applied;
};
