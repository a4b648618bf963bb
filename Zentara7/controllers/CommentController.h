#pragma once
// The tool of kind 12: it edits one comment's text in place. It is the text editor tool for the
// comment the viewport's record names, or for the comment of the box it names, so the view's
// edit commands, Undo and Redo act on the comment's text while it edits. A press in the chart
// stores the text and goes on as the select tool would; leaving hides a comment the chart does
// not show again.
#include "controllers/TextEditController.h"
#include "vlx/XPtr.h"

class CZTComment;
class XChDrawing;

class CCommentController : public CTextEditController {
public:
  static constexpr int kKind = 12;
  static constexpr UINT kContextMenu = 792;

  int GetControllerKind() const override { return kKind; }
  // Finds the comment, brings it into view and selects it, then edits it; without a comment the
  // select tool takes over.
  void OnActivate() override;
  void OnDeactivate(int nextKind) override;
  bool IsSelectionController() const override { return GetEditor() == nullptr; }
  UINT GetContextMenuId() const override { return kContextMenu; }
  // A comment's text carries no links.
  bool EditLinkProperties(CString&, CString&) override { return false; }

protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  // The comment of the record's element: the element itself, or the comment of its box.
  CZTComment* FindComment();
  // The comment's corners lie in the window, else the view moves to it.
  void ScrollIntoView(CZTComment* comment);

  // Found again by the drawing: a change may rebuild the chart.
  XPtr<XChDrawing> m_drawing;
};
