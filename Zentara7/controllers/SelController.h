#pragma once
// The base of the controllers that work on the view's selection: typing a character starts the
// in-place text editor on the active element, Edit Text does the same for the active box, Select
// Picture lets the user choose the active box's picture, copied contents or a copied format paste
// onto the selected boxes, and the view's selection marks are shown while such a controller is
// current.
#include "controllers/ZTController.h"

class CHitTestInfo;

class CSelController : public CZTController {
public:
  bool CanEditText() const override;
  bool CanEditPicture() const override;
  void EditText() override;
  void EditPicture() override;
  bool IsSelectionController() const override { return true; }
  // Only with boxes selected (IsPositions: any selected box), outside master-page mode; the boxes
  // alone take them.
  bool PasteContents(const COleDataObject& data) override;
  bool PasteFormat(const COleDataObject& data) override;

  // Gates of in-place editing and of element trackers; the select controller opens them.
  virtual bool CanEditInPlace() const { return false; }
  virtual bool CanTrackElements() const { return false; }
  // Runs the tracker of the element at a press: 0 the chart changed, 1 nothing was tracked (the
  // press goes on as a click), 2 tracking ended without a change.
  virtual int OnElementCommand(CZTElement* element, const CHitTestInfo& hit, int x, int y);

  // The user chooses the picture of a box's picture field (at the point, else its first one) or
  // of a field; false when nothing changed.
  bool EditFieldPicture(CZTElement* element, CPoint point);
  // The field's value maps or references another field's value, so that its picture is not
  // chosen here; without a field, whether any selected field is such a field.
  bool IsMappedOrRefField(CZTField* field) const;
  // The box's first picture field in tab order.
  static CZTField* FirstPictureField(CZTBox* box);

  // Every selected object hands its properties to the receiver; false with nothing selected.
  virtual bool AnalyzeSelectionProperties(IXPropAnalyzer* receiver, IXPropSelector* selector);
  // The members of the mask on the selected objects, the property's own mask restored after.
  virtual bool ApplyPropertyToSelection(XProperty* property, LONG mask);
  // The list on the selected objects; boxes take it with their fields and labels, and with mode
  // 4 an inner box of a multi-record box stands for that box.
  virtual bool ApplyPropertiesToSelection(CStdPropList* list, EApplyMode mode);
  // XProped: what is selected.
  void GetProps(LONG, IXPropAnalyzer* receiver, IXPropSelector* selector) override;

protected:
  // The copied document in the format applied to the selected positions by the view's paste.
  bool PasteCopiedBoxes(const COleDataObject& data, CLIPFORMAT format, bool (CZentaraView::*paste)(XProject*));
  void OnChar(UINT character, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()
};
