#pragma once
// The tools that work on the fields inside boxes rather than on whole boxes. The base acts on the
// active field: its text, picture and link, and the values of the selected fields on the
// clipboard, dragged and deleted. The fields tool selects fields with the mouse, by band and with
// the keys, and turns a selection of boxes into one of their fields and back when it comes and goes.
#include <functional>
#include <vector>

#include "controllers/SecondSelController.h"
#include "vlx/XPtr.h"

class CZTBox;
class CZTElementList;
class XChField;
class XChPosition;

class CBaseFieldController : public CSecondSelController {
public:
  // The selection's active element when it is a field; null otherwise.
  CZTField* GetActiveField() const;

  void OpenHyperlink() override;
  bool OnSetCursor(CWnd* wnd, UINT hit) override;
  bool CanShowProperties() const override { return !IsSelectionEmpty(); }
  bool CanEditText() const override;
  bool CanEditPicture() const override;
  bool HasNoPicture() const override;
  void EditText() override;
  void EditPicture() override;
  void EditHyperlink() override;
  void CopyHyperlink() override;
  bool CanOpenHyperlink() const override;
  bool CanCopyHyperlink() const override { return CanOpenHyperlink(); }
  bool CanEditHyperlink() const override;
  bool CanCopy() const override;
  bool CanPaste() const override;
  bool CanDelete() const override;
  bool Copy() override;
  void Paste() override;
  // The values of every selected field emptied in one step.
  void Delete(bool askedByUser) override;
  // A date, else a picture (and its text when no picture was taken), else text: with a point
  // into the field under it, without one into every selected field in one step.
  bool OnDrop(COleDataObject* data, const CPoint* point, bool drop) override;
  CZTElement* GetDragState() const override;
  bool setXProp(XProperty* property, LONG members) override;
  bool setStdPropList(CStdPropList* list, EApplyMode mode) override;

  // Keys that walk the fields: the field that becomes active, and whether the key was handled.
  bool NextFieldForKey(UINT key, CZTField* current, CZTField*& next);
  // Every selected element is a field and a picture field, and there is one.
  bool SelectionHasOnlyPictureFields() const;

  // The fields of a box (for sub-boxes those of the main record only, when asked), those the
  // filter keeps, and its labels that are no fields.
  static void CollectFieldsOfBox(CZTBox* box, CZTElementList& list, bool mainBoxOnly);
  static void CollectAcceptedFields(CZTBox* box, const std::function<bool(XChField*)>& accept, CZTElementList& list);
  static void CollectLabelsOfBox(CZTBox* box, CZTElementList& list);

protected:
  // Drags the value of the field under the point; a move empties the source unless it was
  // dropped onto itself or the drop did not report the move.
  bool BeginDrag(CPoint point) override;
  // A paste of the data into every selected field that takes it, in one step named by the
  // string; false when no field changed.
  bool PasteIntoSelection(UINT stepName, const std::function<bool(CZTField*)>& paste);
  // The positions of the shown chart, or of every chart of the project.
  std::vector<XPtr<XChPosition>> ScopePositions(bool wholeProject) const;
  // The picture and shadow of the active picture field given to its definition's field of every
  // position of the scope, in one step.
  bool ApplyPictureScope(CStdPropList* list, bool wholeProject);

private:
  CZTField* m_pDragField = nullptr;
};

class CFieldsController : public CBaseFieldController {
public:
  static constexpr int kKind = 2;
  int GetControllerKind() const override { return kKind; }
  // The selected boxes become their fields, selected picture fields stay.
  void OnActivate() override;
  // Back to the fields' boxes, each once; the picture tool takes the fields as they are.
  void OnDeactivate(int nextKind) override;
  bool OnSetCursor(CWnd* wnd, UINT hit) override;
  void OnSelectCommand() override;
  UINT GetContextMenuId() const override { return 247; }
  void CollapseBox(CZTElement* element, bool collapse) override;
  void getPropsDescription(CString& text) override;
  bool setStdPropList(CStdPropList* list, EApplyMode mode) override;

  // The fields inside the device rectangle replace the selection, or join it with Shift or Ctrl.
  bool SelectFieldsInRect(const CRect& rect, UINT flags);
  // Every field of every box that is not intermediate, or those the filter keeps.
  void SelectAllFields();
  void SelectFieldsByFilter(const std::function<bool(XChField*)>& accept);

protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

private:
  void ShowFieldName(CPoint point);
};
