#pragma once
// The tool of kind 10: it edits the text of one chart element in place through the editor the
// element makes, forwards the edit commands to it, and commits the text as one undo step when the
// editing ends. It is the application's one active in-place editor while it edits.
//
// The editor asks for the next or previous field, or to cancel, from inside its own key handling;
// the controller answers through a call the view queues, so that the editor is never deleted while
// it still handles the key.
#include "ZTChart/editors/TextObjectChangesController.h"
#include "ZTViewCtrl/XChartApp.h"
#include "controllers/ZTController.h"

class CBackground;
class CZTEditor;
class CZTFieldRichEditor;
class CZTRichEditor;

class CTextEditController : public CZTController, public ITextObjectChangesController, public IZTEditor {
public:
  CTextEditController() = default;
  ~CTextEditController() override;

  void OpenHyperlink() override;
  int GetControllerKind() const override { return 10; }
  // The symbol cursors over the boxes, and the text cursor over the active box's text.
  bool OnSetCursor(CWnd* window, UINT hitTest) override;
  void EditHyperlink() override;
  void CopyHyperlink() override;
  bool CanOpenHyperlink() const override;
  bool CanCopyHyperlink() const override { return CanOpenHyperlink(); }
  // An empty link too: the command then inserts one.
  bool CanEditHyperlink() const override;
  // The date field under the selection gets another format.
  void FormatDateOfText() override;
  bool CanFormatDateOfText() const override;
  // Becomes the application's active editor and starts the edit the viewport's record names.
  void OnActivate() override;
  bool IsSelectionController() const override { return m_keepsSelection; }
  void OnBeforeActivate() override { m_keepsSelection = true; }
  bool CanSortSelection() const override { return false; }
  bool CanCopy() const override;
  bool CanPaste() const override;
  bool CanDelete() const override;
  void Cut() override;
  bool Copy() override;
  void Paste() override;
  void Delete(bool askedByUser) override;
  void OnSelectCommand() override;
  bool AssignNewPersonToBox(CZTField* field) override;
  UINT GetContextMenuId() const override { return IsEditing() ? 245 : 0; }
  // The box becomes active with the selection cleared, then collapses or expands.
  void CollapseBox(CZTElement* element, bool collapse) override;
  int StartTextEditor(CZTElement* element, CPoint point, int mode, int extra1, int extra2) override;
  void OnDeferredCall(DWORD call) override;

  bool StartEdit();
  // Ends the edit; with commit its text becomes one step "Change text".
  void EndEdit(bool commit);
  bool IsEditing() const;
  CZTEditor* GetEditor() const { return m_editor; }
  bool CanUndoText() const;
  bool CanRedoText() const;
  void UndoText();
  void RedoText();
  void FocusEditor();
  // Edit Date (425): the editor's date editing, while it edits.
  void EditDate();
  bool CanEditDate() const;
  // The AutoText commands, the view's ids 70 to 86, insert their field into the editors of free
  // texts, legends, comments and the title; a box's field editor takes none.
  static constexpr UINT kFirstFieldCode = 70, kLastFieldCode = 86;
  bool CanInsertFieldCode() const;
  void InsertFieldCode(UINT id);
  void AdjustEditorToView();
  // For the application's field fill and border commands: the edited field's definition id (-1
  // for anything but a field), the edited element, and its fill and borders.
  int GetEditedFieldData();
  CZTElement* GetEditedElement() const;
  void SetFieldBackgroundOfEditedField(const CBackground& background);
  // Choice 0 to 8 of the field border command: 1 top, 2 bottom, 3 left, 4 right, 5 top and bottom,
  // 0 and 6 to 8 all four edges; 0 removes the lines and 8 draws them double.
  void SetFieldBorderOfEditedField(int choice);

  // IXPropAgent: the edited text's style.
  void getPropsDescription(CString& title) override;
  LONG getPropIds(const EXProperty*& ids) override;
  LONG GetPropIds(const EXProperty** ids) override;
  void GetProps(LONG variant, IXPropAnalyzer* receiver, IXPropSelector* selector) override;
  bool setXProp(XProperty* property, LONG mask) override;
  bool setStdPropList(CStdPropList* list, EApplyMode mode) override;

  // ITextObjectChangesController
  void OnEditorSelChange() override;
  void SetObjectProperty(XProperty* property, vlx::XObj* target) override;
  void SetObjectValue(XVariant& value, vlx::XObj* target) override;
  void MoveToNext(bool byTab) override;
  void MoveToPrevious() override;
  void OnEditorContextMenu() override { ShowContextMenu(); }
  // Hyperlink Properties on a link being typed; true on OK, the address trimmed.
  bool EditLinkProperties(CString& text, CString& address) override;
  void SetObjectLink(vlx::XObj* target, const WCHAR* text, const WCHAR* address) override;
  void CancelEditor(CZTEditor* editor) override;
  void OnObjectRemoved(CZTElement* element) override;

  // IZTEditor
  bool OnActivateEditor(XChartApp*) override { return true; }
  bool OnDeActivateEditor(XChartApp*) override;
  bool IsActiveEditor() const override { return IsEditing(); }
  bool CanCloseEditor() override { return true; }
  bool ElementChanging(vlx::XObj*, EReason) override { return true; }

protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  DECLARE_MESSAGE_MAP()

private:
  enum EDeferred : DWORD { kMoveNext = 1, kMovePrevious = 2, kCancel = 3 };
  CZTRichEditor* RichEditor() const;
  CZTFieldRichEditor* FieldEditor() const;
  bool LinkAtCaret(CString& link) const;
  // A press on another text field of the edited box moves the edit there.
  bool MoveEditWithinBox(CPoint point);
  bool ApplyProperty(XProperty* property);
  // Commits, then edits the next or previous text: a box's label or field in tab order, across
  // boxes; a free object, title or header among its own kind.
  void MoveTo(bool next);
  void MoveAmongLabels(bool next);
  void MoveAmongObjects(CZTElement* edited, bool next);

  CZTEditor* m_editor = nullptr;
  int m_editedFieldDef = -1;
  bool m_keepsSelection = false;
  bool m_closing = false;
  // The controller is going: the hub's request to close it only forgets it.
  bool m_leaving = false;
};
