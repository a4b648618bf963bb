#pragma once
// The rich edit window an in-place editor puts over a box field, a free text, a legend item, a
// comment or a title while the user types. In rich mode it keeps paragraphs and formats and
// simplifies pasted rich text; in plain mode it holds one field value: line breaks become spaces
// and, unless the field wraps, spaces are shown as non-breaking spaces so the field never wraps.
// It offers Enter, the arrows, Escape and Tab to its owner first and every key and character to
// its filter (the editor's validator), reports size requests, format changes and emptiness to the
// owner, and handles field tags as CTagRichEdit does when the owner enables them.
#include <chrono>

#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/text/TagRichEdit.h"

class CXRichEdit;
class CZTElement;
class IElementView;
class ITextObjectChangesController;

enum ESpecialKey : int { eskEnter = 1, eskDown = 2, eskUp = 4, eskEscape = 8, eskTab = 16 };

// Posted to itself: 1 shows and repaints the window, 2 unfreezes the display, anything else
// keeps the caret visible.
constexpr UINT WM_RICHEDIT_DEFERRED = 0x944;

// The in-place editor that owns the control.
class ZTCHART_API IRichEditOwner {
public:
  virtual ~IRichEditOwner() = default;
  virtual CZTElement* GetElement() = 0;
  virtual ITextObjectChangesController* GetSite() = 0;
  virtual bool OnSpecialKey(ESpecialKey key) = 0;
  // The caret left the view; the point is in the parent's client coordinates.
  virtual void OnEditorOutOfView(CPoint point) = 0;
  virtual void OnContextMenuRequest() = 0;
  virtual bool IsTagsEnabled() = 0;
  virtual void OnRequestResize(CRect& requested, CWnd* control) = 0;
  // 0 after an undo or redo.
  virtual void OnFormatChanged(int alignment) = 0;
  virtual void OnChangeText(bool empty) = 0;
  virtual bool IsReadOnly() const = 0;
};

// The editor's validator, which may take keys and characters before the control.
class ZTCHART_API IRichEditFilter {
public:
  virtual ~IRichEditFilter() = default;
  // While true, clicks and the left and right arrows do nothing and any selection becomes all.
  virtual bool IsReadOnly() = 0;
  virtual bool OnChar(UINT ch, UINT repeat, UINT flags) = 0;
  virtual bool OnKeyDown(UINT key, UINT repeat, UINT flags) = 0;
  virtual void Attach(CXRichEdit* control, ITextObjectChangesController* site) = 0;
  virtual void OnDoubleClick() = 0;
};

class ZTCHART_API CXRichEdit : public CTagRichEditBase {
public:
  CXRichEdit(IRichEditOwner* owner, IElementView* view, bool rich);
  ~CXRichEdit() override;

  using CRichEditCtrl::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Text
  void SetPlainText(const CString& text);
  // With `forStorage` a symbol font of the whole text becomes Arial first.
  void GetPlainText(CString& text, bool forStorage);
  void SetRTFText(const CString& rtf);
  void GetRTFText(CString& rtf);
  void Paste() override;
  void Cut() override;
  void Clear() override;
  BOOL Undo() override;
  BOOL Redo() override;

  // Formats
  void SetTextStyle(const CTextStyle& style, bool whole);
  void GetTextStyle(CTextStyle& style, bool whole);
  void SetDefaultStyle(const CTextStyle& style);
  bool IsFormatMixed();
  void SetWordWrap(signed char value);
  signed char GetWordWrapValue() const { return m_wordWrap; }
  bool IsRich() const { return m_bRich; }

  double GetZoom() const;
  void SetZoom(double zoom);

  // Tags, when the owner enables them.
  void InsertTag(EAutoTextTag kind);
  bool ExposeTags();
  void ReplaceTagsValues();
  void ApplyTagFormat(unsigned short format);
  bool IsFormatAutoTextEnable() const { return TagsEnabled() && CTagRichEditBase::IsFormatAutoTextEnable(); }
  void FormatAutoText() {
    if (TagsEnabled()) CTagRichEditBase::FormatAutoText(SubChart());
  }
  void BreakTagAtCaret();

  void SetFilter(IRichEditFilter* filter);
  IRichEditFilter* GetFilter() const { return m_pFilter; }
  void SetEventMaskQuiet(DWORD mask);
  void EnsureCaretVisible();
  void SetSpecialKeys(int keys) { m_specialKeys = keys; }
  void SetNoDoubleClick(bool on) { m_bNoDoubleClick = on; }
  bool IsCreatedTransparent() const { return m_bCreatedTransparent; }
  // Keeps the selection off the final paragraph mark.
  void LeaveOutFinalMark();
  long GetTomTextLength() const;

  BOOL PreTranslateMessage(MSG* message) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
  void OnChangeNotify() override;
  void OnSelChangeNotify(const SELCHANGE& change) override;
  void OnRequestResizeNotify(const REQRESIZE& request) override;
  LRESULT OnProtectedNotify(const ENPROTECTED& notice) override;

private:
  bool TagsEnabled() const;
  XChSubChart* SubChart() const;
  bool IsPlainUnwrapped() const { return !m_bRich && m_wordWrap <= 0; }
  CString ToControl(const CString& text) const;
  CString FromControl(const CString& text) const;
  bool OnChar(WPARAM ch, LPARAM flags);
  bool OnKeyDown(WPARAM key, LPARAM flags);
  bool OnLButtonDown(WPARAM flags, LPARAM point);
  BOOL UndoOrRedo(bool undo);
  void ResetState();

  IRichEditOwner* m_pOwner;
  IRichEditFilter* m_pFilter = nullptr;
  IElementView* m_pView;
  double m_zoom = 1.0;
  QTextCharFormat m_cachedFormat;
  int m_cachedAlignment = -1;
  bool m_bNotifySuppressed = false;
  signed char m_wordWrap = 0;
  bool m_bRich;
  bool m_bFirstSelChange = true;
  bool m_bCreatedTransparent = false;
  int m_specialKeys = 0;
  int m_verticalAlign = 0;
  std::chrono::steady_clock::time_point m_created;
  bool m_bNoDoubleClick = false;
};
