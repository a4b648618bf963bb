#pragma once
// The in-place editor of a box field or a label: plain text in the field's style, a validator by
// the field's data type, Enter, Tab and the arrows moving between fields, and a commit of the
// value and of a changed text style through the site. A label opens read-only with its text selected; so
// does a formula field. An entry its validator cannot read is reported and keeps the editor open.
// The field's fill and borders are changed on the editor's own copy of the box's layout, which
// becomes the box's layout when the edit is committed, so that a cancelled edit changes nothing.
#include "VLZtxx/records/CAuxLineStyle.h"
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/editors/InPlaceEditor.h"
#include "vlx/XPtr.h"

namespace vlxl6 {
class ILSBoxLayout;
class ILSItem;
}  // namespace vlxl6

class CZTBox;
class CZTFieldRichEditor;
class CZTLabel;

// The read-only control shown over an empty field with the field's name; it takes no input and
// passes right clicks, double clicks and, in empty mode, size requests to its editor.
class ZTCHART_API CXEmptyFieldRichEdit : public CXRichTextDocumentBase<CRichEditCtrl> {
public:
  explicit CXEmptyFieldRichEdit(CZTFieldRichEditor* editor) : m_pEditor(editor) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  void OnRequestResizeNotify(const REQRESIZE& request) override;

private:
  CZTFieldRichEditor* m_pEditor;
};

class ZTCHART_API CZTFieldRichEditor : public CZTRichEditor {
public:
  CZTFieldRichEditor(CZTElement* element, IElementView* view);
  CZTFieldRichEditor(const CZTFieldRichEditor&) = default;
  CZTFieldRichEditor& operator=(const CZTFieldRichEditor&) = default;
  ~CZTFieldRichEditor() override;

  // False when the edit stays open (an entry that is not valid); the changes went to the site.
  bool Update() override;
  bool OnSpecialKey(ESpecialKey key) override;
  void OnChangeText(bool empty) override;
  void OnRequestResize(CRect& requested, CWnd* control) override;
  void PostCreateControlWindow() override;
  // The selection goes to the clipboard with ordinary blanks for the spaces shown non-breaking.
  void DoCopy() override;
  // A hyperlinked field's address: the link its value keeps (its text until the link is edited).
  bool GetLink(CString& text) override;
  void EditLink() override;
  void OnEditorOutOfView(CPoint point) override;
  void SetEditMode(bool editing) override;
  // 1 a changed box look, 8 a changed fill, 16 a changed border.
  int GetModifyFlags() const override;

  // The fill of the field's layout cell; false without a cell.
  bool GetFieldBackground(CBackground& background);
  void SetFieldBackground(const CBackground& background);
  // Reads or sets the border of one edge (left, top, right, bottom) of the field's cell; false
  // without a cell. A set border takes the line colour of the cell's first visible edge, and the
  // neighbour beyond the edge shares it.
  bool GetSetFieldBorder(CBoxStyle& style, EBoxEdge edge, bool get);
  // Draws the box again; with relayout the field's item is laid out again first.
  void UpdateBoxArea(bool relayout);
  // The control takes the cell's solid fill, or is transparent over any other.
  void UpdateBackgroundColor();
  CXEmptyFieldRichEdit* GetEmptyFieldControl() const { return m_pEmptyControl; }
  bool IsEmptyMode() const { return m_bEmptyMode; }
  bool IsLabel() const { return m_bLabel; }

  // The text value of a label's item; false, with the text emptied, for anything else.
  static bool GetElementText(CZTElement* element, CString& text);

protected:
  void InvalidateBox();
  void DropEmptyControl();

private:
  // The field's item in the editor's copy of the box's layout, made on the first change.
  vlxl6::ILSItem* EditedCell();
  // The cell the looks are read from: the copy's once there is one, else the field's own.
  vlxl6::ILSItem* ShownCell() const;
  // The copy with the changed fill and borders goes to the site as the box's own layout.
  void HandLayoutCell();
  // A field shown as a link keeps the link's text in step with its new value.
  void KeepLinkInStep();
  // The field's new value from the validator, or the edited text; false for an entry the
  // validator cannot read.
  bool ReadValue(XVariant& value, bool& changed);
  // Shows the empty-field control over the edit control, which keeps the focus beneath it.
  void ShowEmptyMode(bool empty);
  // While editing, the box draws and lays out the field from the edited cell: the copy's once
  // there is one, else its own.
  void SetEditItem(bool editing);

  CZTBox* m_pBox = nullptr;
  vlxl6::ILSItem* m_pCellItem = nullptr;  // the field's item in the box's layout
  XPtr<vlxl6::ILSBoxLayout> m_pLayoutCopy;
  XPtr<vlxl6::ILSItem> m_pLayoutCell;  // the field's item in the copy
  LONG m_layoutMember = 0;              // the member of the box's layouts the copy stands for
  CXEmptyFieldRichEdit* m_pEmptyControl = nullptr;
  XChField* m_pField = nullptr;
  bool m_bLabel = false;
  bool m_bEmptyMode = false;
  bool m_bBackgroundChanged = false;
  bool m_bBorderChanged = false;
  bool m_bEditItem = false;
};
