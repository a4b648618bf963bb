#pragma once
// The in-place editor of a box field or a label: plain text in the field's style, a validator by
// the field's data type, Enter, Tab and the arrows moving between fields, and a commit of the
// value and of a changed text style through the site. A label opens read-only with its text selected; so
// does a formula field. An entry its validator cannot read is reported and keeps the editor open.
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/text/InPlaceEditor.h"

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
  CZTFieldRichEditor(CZTElement* element, CZTView* view);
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
  // A hyperlinked field's address is its text.
  bool GetLink(CString& text) override;
  void EditLink() override;
  CXEmptyFieldRichEdit* GetEmptyFieldControl() const { return m_pEmptyControl; }
  bool IsEmptyMode() const { return m_bEmptyMode; }
  bool IsLabel() const { return m_bLabel; }

  // The text value of a label's item; false, with the text emptied, for anything else.
  static bool GetElementText(CZTElement* element, CString& text);

private:
  // The field's new value from the validator, or the edited text; false for an entry the
  // validator cannot read.
  bool ReadValue(XVariant& value, bool& changed);
  // Shows the empty-field control over the edit control, which keeps the focus beneath it.
  void ShowEmptyMode(bool empty);

  CZTBox* m_pBox = nullptr;
  CXEmptyFieldRichEdit* m_pEmptyControl = nullptr;
  XChField* m_pField = nullptr;
  bool m_bLabel = false;
  bool m_bEmptyMode = false;
  bool m_bBackgroundChanged = false;
  bool m_bBorderChanged = false;
};
