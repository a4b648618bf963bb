#pragma once
// The tool of the picture fields inside boxes: it selects them and resizes one or several
// selected pictures by their handles in one step. A press elsewhere, or a double click on another
// box, goes back to selecting boxes; a text field of the same box opens the text editor.
#include "controllers/FieldControllers.h"

class CZtImageStyle;

class CPictureFieldController : public CBaseFieldController {
public:
  static constexpr int kKind = 3;
  // The smallest side a resized picture keeps, in inches.
  static constexpr double kMinPictureSide = 1.0 / 18.0;

  int GetControllerKind() const override { return kKind; }
  // The field named by the viewport's editor record, else the fields the fields tool handed over.
  void OnActivate() override;
  void OnDeactivate(int nextKind) override;
  bool OnSetCursor(CWnd* wnd, UINT hit) override;
  void OnDoubleClick(int x, int y) override;
  UINT GetContextMenuId() const override { return 538; }
  void CollapseBox(CZTElement* element, bool collapse) override;
  bool CanEditInPlace() const override { return true; }
  bool CanTrackElements() const override { return true; }
  // A press on a handle of the picture resizes the selected pictures: 2; 1 elsewhere.
  int OnElementCommand(CZTElement* element, const CHitTestInfo& hit, int x, int y) override;
  void getPropsDescription(CString& text) override;

  // The image style of a picture whose shown rectangle (inches) was dragged to the new one:
  // size mode 1 scales, with the vertical scale following the horizontal one unless the aspect is
  // kept; the other modes keep the corner and take the new size, never below the smallest side.
  static void ResizeImageStyle(CZtImageStyle& style, const CDRect& shown, const CDRect& resized);

protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()
};
