#pragma once
// The tools that draw framed free objects: octagons, rectangles and rounded rectangles (a drag,
// or a click for the default size), text boxes (a click, then typing) and pictures (made as soon
// as the tool becomes current, from the picture the user chooses).
#include "controllers/NewController.h"

class CNewShapeController : public CNewDrawingController {
public:
  bool OnSetCursor(CWnd* window, UINT hitTest) override;
  bool CreateObject(const CRect& rect) override;
  // The box style's shape code: 1 rectangle, 2 rounded rectangle, 3 octagon.
  virtual int GetShapeCode() const { return 1; }

protected:
  // The drawing rule, and the box style takes the shape.
  bool FitProperty(XProperty* property) override;
  // The step that holds the creation.
  virtual UINT GetStepName() const;
  void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

// Octagon (19), rectangle (20) or rounded rectangle (21).
class CNewZTShapeController : public CNewShapeController {
public:
  explicit CNewZTShapeController(int kind) : m_kind(kind) {}
  int GetControllerKind() const override { return m_kind; }
  int GetShapeCode() const override;

protected:
  UINT GetTitleId() const override;
  UINT GetStepName() const override;

private:
  int m_kind;
};

class CNewTextController : public CNewShapeController {
public:
  static constexpr int kKind = 18;
  int GetControllerKind() const override { return kKind; }
  int GetDrawingKind() const override { return 4; }
  bool OnSetCursor(CWnd* window, UINT hitTest) override;
  // The text box is made without word wrap, and its text editor opens on it.
  bool CreateObject(const CRect& rect) override;

protected:
  UINT GetTitleId() const override;
  UINT GetStepName() const override;
  void OnLButtonDown(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

private:
  CPoint m_pressPoint{0, 0};
};

class CNewPictureController : public CNewShapeController {
public:
  static constexpr int kKind = 22;
  int GetControllerKind() const override { return kKind; }
  int GetDrawingKind() const override { return 6; }
  // Asks for the picture at once; whatever comes of it, the select tool follows.
  void OnActivate() override;
  bool CreateObject(const CRect& rect) override;

protected:
  UINT GetTitleId() const override;
  // A picture style brings only its placement.
  bool FitProperty(XProperty* property) override;

private:
  // The picture's rectangle in inches: its natural size when known, else 2 x 2 inches, centred
  // in the window and kept off the chart's negative side.
  CDRect PlacePicture(vlx::XObj* picture) const;
};
