#pragma once
// Rich edit windows that show header and footer field tags as their values: each value is a
// protected run on grey whose kerning is (kind + 1) * 1000 plus a sequence number (so two tags of
// one kind side by side stay apart) and whose spacing is the tag's format code. The caret cannot
// split such a run: deleting next to one, or typing inside one, takes it whole. Before the text is
// stored the values become tags again.
//
// CTagRichEdit is the control of the dialogs where header and footer texts are written.
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/text/HeaderFooterFields.h"
#include "ZTChart/text/RichEditDocument.h"

class XChSubChart;

// The tag handling shared by the rich edit controls that show field values.
class ZTCHART_API CTagRichEditBase : public CXRichTextDocumentBase<CRichEditCtrl> {
public:
  static constexpr COLORREF kTagBackColour = 0xBEBEBE;
  static constexpr DWORD kFullEventMask = ENM_CHANGE | ENM_SELCHANGE | ENM_PROTECTED | ENM_REQUESTRESIZE;

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // One field that takes a format, such as a date, is selected.
  bool IsFormatAutoTextEnable() const;
  // The user chooses the selected field's format (for a date, in the Format Date dialog); the
  // field then shows its value in that format.
  void FormatAutoText(XChSubChart* subChart);

protected:
  CTagRichEditBase();

  // Marks the selection as a tag of the kind and format, or removes the marks.
  void MarkTextTagged(bool tagged, EAutoTextTag kind, short format);
  // The selection's one nonzero kerning; 0 when it has none or several.
  int GetSelKerning() const;
  bool IsCurrSelMarkedTagged() const { return GetSelKerning() != 0; }
  // Grows the range over the tags under its start and its end.
  void GetSelWithTags(long& start, long& end) const;
  // The same, after taking in the tag that a delete or backspace key at the caret would hit.
  void GetSelWithTagsBeforeAction(long& start, long& end, UINT message, UINT key) const;
  // Whether the change of protected text comes from the user.
  bool IsActiveMessage(UINT message, WPARAM wParam, LPARAM lParam) const;
  void ReplaceSelWithProtected(const WCHAR* text, int undoable);
  // Widens a user's change of protected text to whole tags and unmarks them; the change goes on.
  LRESULT OnProtectedNotify(const ENPROTECTED& notice) override;

  // The values of every tag of the text, each marked, with the display frozen and no notices.
  bool ExposeTagValues(XChSubChart* subChart);
  // Every marked value back to its tag text, unmarked, the same way.
  void ReplaceTagValues();
  // The whole tag range covering the selection is replaced by the field's value in the format.
  void ReplaceSelWithTagValue(EAutoTextTag kind, unsigned short format, XChSubChart* subChart);

  long m_nProtectedStart = -1;
  bool m_bCutting = false;
  UINT m_nLastKey = 0;
};

class ZTCHART_API CTagRichEdit : public CTagRichEditBase {
public:
  CTagRichEdit();
  ~CTagRichEdit() override;

  // Takes the dialog control's place; 0 when that or the document fails.
  BOOL SubclassDlgItem(UINT id, CWnd* parent);

  void SetText(const WCHAR* text);
  void SetRTFText(const WCHAR* rtf);
  void GetText(CString& text) const;
  void GetRTFText(CString& rtf) const;

  bool ExposeTags(XChSubChart* subChart);
  void InsertTag(EAutoTextTag kind, XChSubChart* subChart);
  void ReplaceTagsValues();
  // The clipboard's plain text replaces the selection.
  void Paste() override;
  void Cut() override;

  BOOL PreTranslateMessage(MSG* message) override;
};
