#pragma once
// The engine's rich-text service: a builder and reader over the calling thread's hidden rich text.
// A starting call replaces the content, the setters act on it, and the "AndRelease" readers give
// the result and empty it. The object holds only the list of the fields whose tags it inserts
// and fills; one build at a time per thread.
#include "VLZtxx/records/CTextStyle.h"
#include "ZTChart/ZTChartApi.h"
#include "ZTChart/richtext/FieldTags.h"
#include "vlx/XLocaleInfo.h"

class ZTCHART_API CRichTextImpl : public XRichText {
public:
  // The list must outlive the service.
  explicit CRichTextImpl(const IFieldTagList& tags) : m_tags(tags) {}

  // Once per process before any rich text is handled; the module and the flag for a newer rich
  // edit have no counterpart here.
  static bool Startup(void* module, bool newer);
  static void Shutdown();

  operator XRichText*() { return this; }

  void SetTextW(const WCHAR* text, const CTextStyle& style) override;
  void SetTextA(const char* text, const CTextStyle& style) override;
  void SetTextFontA(const char* text, const WCHAR* face, unsigned char charSet) override;
  void SetTextFontW(const WCHAR* text, const WCHAR* face) override;
  void SetTextSize(int from, int size) override;
  void SetTextFlags(int from, int flags) override;
  void SetTextColor(int from, COLORREF colour) override;
  void InsertTag(int pos, EAutoTextTag kind) override;
  void FormatDate(const WCHAR* format) override;
  bool RemoveTag(EAutoTextTag kind, XChSubChart* subChart) override;
  void SetRichText(const CTextStyle& style, const WCHAR* rtf, XChSubChart* subChart) override;
  bool GetCharOrRelease(int position, CTextStyle& style, std::string& text) const override;
  bool GetCharOrRelease(int position, CTextStyle& style, std::u16string& text) const override;
  void GetTextAndRelease(std::u16string& text) const override;
  void GetTextStyleAndRelease(CTextStyle& style) const override;
  void GetRichTextAndRelease(CTextStyle& style, std::u16string& rtf) const override;
  void SetTextStyle(const CTextStyle& style) override;

private:
  const IFieldTagList& m_tags;
};
