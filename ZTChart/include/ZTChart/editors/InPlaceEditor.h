#pragma once
// The in-place editor of an element's text: a CXRichEdit put exactly over the element's edit
// rectangle, filled with the element's text in its style. While the user types it grows the
// element's box as the text needs room; when editing ends it hands the changes to its site, the
// view's editing controller, which makes undoable commands of them. Escape asks the site to cancel.
// The real editors derive from CZTRichEditor.
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/editors/EditValidators.h"
#include "ZTChart/editors/TextObjectChangesController.h"
#include "ZTChart/editors/XRichEdit.h"
#include "vlx/ChartGeometry.h"

class IElementView;

// Text modes: plain text in one style, rich text, plain text without the style (pictures).
enum ETextMode : int { etmPlain = 3, etmRich = 4, etmPlainUnstyled = 6 };

class ZTCHART_API CZTEditor {
public:
  CZTEditor(const CZTEditor&) = default;
  CZTEditor& operator=(const CZTEditor&) = default;
  virtual ~CZTEditor();

  virtual CXRichEdit* Create(CWnd* parent, bool activate);
  virtual CXRichEdit* Recreate() { return nullptr; }
  virtual void Hide();
  virtual void Show();
  // The control and the validator go.
  virtual void Destroy();
  virtual bool Update();
  virtual bool GetEditedText(CString&, bool&) { return false; }
  virtual void SetZoom(double zoom) { m_zoom = zoom; }
  virtual CZTElement* GetElement() { return m_pElement; }
  virtual void SetElement(CZTElement* element) { m_pElement = element; }
  virtual void SetSite(ITextObjectChangesController* site) { m_pSite = site; }
  virtual ITextObjectChangesController* GetSite() { return m_pSite; }
  // 0 click at the point, 1 caret at the start, 2 at the end, 3 all, 4 the start key's range.
  virtual void SetStartPoint(int mode, int x, int y);
  virtual void SetTextStyle(CTextStyle&, bool) {}
  virtual void GetTextStyle(CTextStyle&, bool) {}
  virtual void SetBoxStyle(CBoxStyle& style);
  virtual void GetBoxStyle(CBoxStyle& style) { style = m_boxStyle; }
  // The keystroke that opened the editor (character and flags), or in mode 4 start and length.
  virtual void SetStartKey(UINT first, UINT second);
  virtual bool OnSpecialKey(ESpecialKey) { return false; }
  virtual void OnEditorOutOfView(CPoint) {}
  virtual bool IsEditorActive() const { return m_pControl && m_pControl->IsWindowVisible(); }
  // The link a field shows: its address and, confirmed through the site, a new text and address.
  virtual bool GetLink(CString&) { return false; }
  virtual void EditLink() {}
  // No editor edits a date of its own; a date field's format goes through FormatAutoText.
  virtual void EditDate() {}
  virtual bool CanEditDate() const { return false; }
  bool HasBackgroundColour() const { return m_bHasBackground; }
  COLORREF GetBackgroundColour() const { return m_backColour; }

  CXRichEdit* GetControl() const { return m_pControl; }
  CZTEditValidator* GetValidator() const { return m_pValidator; }
  bool IsReadOnlyEditor() const { return m_bReadOnly; }
  const CRect& GetEditRectDP() const { return m_editRect; }

protected:
  CZTEditor(CZTElement* element, IElementView* view);
  // The view's device pixels of a rectangle in chart units.
  CRect ToDevice(const CDRect& rect) const;
  // A solid fill becomes the control's background colour; under any other fill the control is
  // transparent and the view draws the element's fill beneath it.
  void TakeBackground(const CBackground& fill);

  CZTElement* m_pElement;
  IElementView* m_pView;
  CXRichEdit* m_pControl = nullptr;
  double m_zoom = 1.0;
  CString m_text;
  CRect m_editRect;
  CDRect m_elementRect;
  ITextObjectChangesController* m_pSite = nullptr;
  CZTEditValidator* m_pValidator = nullptr;
  CPoint m_startPoint{-1, -1};
  int m_selectionMode = 1;
  CTextStyle m_textStyle{0x3FF};
  CBoxStyle m_boxStyle{0x3F};
  int m_textMode = etmPlain;
  COLORREF m_backColour = 0;
  bool m_bHasBackground = false;
  bool m_bReadOnly = false;
  int m_specialKeys = eskEscape;
  bool m_bBoxStyleChanged = false;
  UINT m_startKey[2] = {0, 0};
};

class ZTCHART_API CZTRichEditor : public CZTEditor, public IRichEditOwner {
public:
  CZTRichEditor(CZTElement* element, IElementView* view);
  CZTRichEditor(const CZTRichEditor&) = default;
  CZTRichEditor& operator=(const CZTRichEditor&) = default;
  ~CZTRichEditor() override;

  CXRichEdit* Create(CWnd* parent, bool activate) override;
  CXRichEdit* Recreate() override;
  bool Update() override;
  bool GetEditedText(CString& text, bool& rich) override;
  CZTElement* GetElement() override { return m_pElement; }
  ITextObjectChangesController* GetSite() override { return m_pSite; }
  void SetTextStyle(CTextStyle& style, bool whole) override;
  void GetTextStyle(CTextStyle& style, bool whole) override;
  bool OnSpecialKey(ESpecialKey key) override;
  void OnEditorOutOfView(CPoint point) override;
  void OnContextMenuRequest() override;
  bool IsTagsEnabled() override { return false; }
  void OnRequestResize(CRect& requested, CWnd* control) override;
  void OnFormatChanged(int alignment) override;
  void OnChangeText(bool) override {}
  bool IsReadOnly() const override { return m_bReadOnly; }

  void InsertTag(int kind);
  // The date command: the selected field's format.
  bool IsFormatAutoTextEnable() const { return m_pControl && m_pControl->IsFormatAutoTextEnable(); }
  void FormatAutoText() {
    if (m_pControl) m_pControl->FormatAutoText();
  }
  virtual void SetEditMode(bool editing);
  void DoCut();
  virtual void DoCopy();
  void DoPaste();
  void DoClear();
  bool CanPaste();
  bool CanCut();
  bool CanCopy();
  bool CanUndo();
  bool CanRedo();
  void DoUndo();
  void DoRedo();
  void SelectAll();
  void AdjustEditor();
  virtual void PreCreateControlWindow() {}
  virtual void PostCreateControlWindow() {}
  virtual void SetSelection(CWnd* control);
  virtual int GetModifyFlags() const { return 0; }
  virtual DWORD GetControlStyle() const { return WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL; }
  virtual DWORD GetWrapControlStyle() const { return WS_CHILD | ES_MULTILINE; }

  // 0 keeps the right edge, 2 the left, anything else grows on both sides.
  void SetGrowthAnchor(int anchor) { m_growthAnchor = anchor; }
  int GetGrowthAnchor() const { return m_growthAnchor; }
  bool IsRichEditor() const { return m_bRich; }

protected:
  // The text, style and background put in a new control.
  void FillControl(bool recreating);
  // Whether two looks agree in the members: the face, the height as an absolute value, the
  // other font members, the colour, the alignment and word wrap.
  static bool IsSameLook(const CTextStyle& a, const CTextStyle& b, LONG members);
  // The control's look in the members.
  CTextStyle ShownTextStyle(LONG members);
  // A text property of the style's set members, or a text value, handed to the site for the
  // object.
  void HandTextStyle(const CTextStyle& style, vlx::XObj* target);
  void HandText(const CString& text, vlx::XObj* target);

  bool m_bRich = true;
  bool m_bRecreating = false;
  bool m_bWordWrap = false;
  bool m_bNotResizedYet = true;
  bool m_bResizedNow = false;
  bool m_bSizeFollowsText = false;
  bool m_bShowOnCreate = true;
  int m_growthAnchor = 6;
  bool m_bStartKeyReplayed = false;
  CDRect m_lastElementRect;
  CDPoint m_lastTopLeft;
};
