#pragma once
// The tool of kind 10: it edits the text of one chart element in place through the editor the
// element makes, forwards the edit commands to it, and commits the text as one undo step when the
// editing ends. It is the application's one active in-place editor while it edits.
//
// The editor asks for the next or previous field, or to cancel, from inside its own key handling;
// the controller answers through a call the view queues, so that the editor is never deleted while
// it still handles the key.
#include "ZTChart/text/TextObjectChangesController.h"
#include "ZTViewCtrl/XChartApp.h"
#include "controllers/ZTController.h"

class CZTEditor;
class CZTRichEditor;

class CTextEditController : public CZTController, public ITextObjectChangesController, public IZTEditor {
public:
  CTextEditController() = default;
  ~CTextEditController() override;

  int GetControllerKind() const override { return 10; }
  // Becomes the application's active editor and starts the edit the viewport's record names.
  void OnActivate() override;
  bool IsSelectionController() const override { return m_keepsSelection; }
  void OnBeforeActivate() override { m_keepsSelection = true; }
  bool CanSortSelection() const override { return false; }
  bool CanCopy() const override;
  bool CanPaste() const override;
  bool CanDelete() const override;
  void Cut() override;
  void Copy() override;
  void Paste() override;
  void Delete(bool askedByUser) override;
  void OnSelectCommand() override;
  UINT GetContextMenuId() const override { return IsEditing() ? 245 : 0; }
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
  void AdjustEditorToView();

  // ITextObjectChangesController
  void OnEditorSelChange() override;
  void SetObjectProperty(XProperty* property, vlx::XObj* target) override;
  void SetObjectValue(XVariant& value, vlx::XObj* target) override;
  void MoveToNext(bool byTab) override;
  void MoveToPrevious() override;
  void OnEditorContextMenu() override { ShowContextMenu(); }
  // The hyperlink dialog comes with the hyperlink commands.
  bool EditLinkProperties(CString&, CString&) override { return false; }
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
  // Commits, then edits the next or previous label or field in tab order, across boxes.
  void MoveTo(bool next);

  CZTEditor* m_editor = nullptr;
  bool m_keepsSelection = false;
  bool m_closing = false;
  // The controller is going: the hub's request to close it only forgets it.
  bool m_leaving = false;
};
