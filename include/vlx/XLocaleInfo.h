#pragma once
// The host's locale and rich-text services, reached through the interface holder (XIFHolder).
// The engine only calls them; the chart library's host services implement them.
#include <string>

#include "platform/Types.h"

class XChDrawing;
class XChSubChart;
class CMoneyStyle;
class CAmountStyle;
class CTextStyle;
enum EImgStgType : int32_t;  // 0 nothing, 1 a file, 2 an internet address (3 stored bytes)
enum EAutoTextTag : int32_t;

// Money travels as the OLE currency: signed 64-bit in ten-thousandths.
using CY = LONGLONG;
using LCTYPE = DWORD;
// The locale values that the engine asks for by name.
constexpr LCTYPE LOCALE_SSHORTDATE = 0x1F;
constexpr LCTYPE LOCALE_STIMEFORMAT = 0x1003;

// Wide texts are UTF-16 (std::u16string) like every text of the engine.
class XLocaleInfo {
public:
  virtual COLORREF GetURLLinkColor() = 0;
  virtual COLORREF GetURLLinkVisitedColor() = 0;
  // True when the locale has a non-empty text for the value.
  virtual bool LocaleInfo(std::u16string& text, LCTYPE type) = 0;
  // An empty format or "%x" means the user's short date.
  virtual void FormatDate(std::u16string& text, double date, const WCHAR* format, XChDrawing* drawing) = 0;
  // ZIP, ZIP+4, phone, social-security and e-mail texts, by schema category.
  virtual void FormatText(std::u16string& text, const WCHAR* value, int schema) = 0;
  // Codes 1 to 62 select a name form; any other code leaves the name as it is.
  virtual void FormatName(std::u16string& text, const WCHAR* name, int code) = 0;
  // A null style means the locale's own money format.
  virtual void FormatMoney(std::u16string& text, CY value, CMoneyStyle* style) = 0;
  virtual void FormatAmount(std::u16string& text, double value, CAmountStyle* style) = 0;
  // Both names in form 15, compared by code unit.
  virtual int CompareNames(const WCHAR* a, const WCHAR* b) = 0;
  virtual EImgStgType ParsePicture(const WCHAR* text, std::u16string& location) = 0;
  virtual bool ParsePercent(const WCHAR* text, CY& value) = 0;
  virtual bool ParseAmount(const WCHAR* text, double& value, CAmountStyle* style) = 0;
  virtual bool ParseMoney(const WCHAR* text, CY& value, CMoneyStyle* style) = 0;
  virtual bool ParseDate(const WCHAR* text, double& date) = 0;
  // The current local date and time as an OLE date.
  virtual double CurrentDate() = 0;
  virtual void QueryLocaleText(std::u16string& text) = 0;
  // A host may own its service through this interface, whichever locale it chose.
  virtual ~XLocaleInfo() = default;
};

// A builder and reader of rich text. Operations that start a text replace what was loaded;
// the "AndRelease" readers hand out the result and empty the service.
class XRichText {
public:
  virtual void SetTextW(const WCHAR* text, const CTextStyle& style) = 0;  // also called SetText
  virtual void SetTextA(const char* text, const CTextStyle& style) = 0;
  virtual void SetTextFontA(const char* text, const WCHAR* face, unsigned char charSet) = 0;
  virtual void SetTextFontW(const WCHAR* text, const WCHAR* face) = 0;
  // The range setters act from a character position to the end of the text.
  virtual void SetTextSize(int from, int size) = 0;
  virtual void SetTextFlags(int from, int flags) = 0;  // 0x1 bold, 0x2 italic, 0x4 underline, 0x400 strike-out
  virtual void SetTextColor(int from, COLORREF colour) = 0;
  virtual void InsertTag(int pos, EAutoTextTag kind) = 0;
  virtual void FormatDate(const WCHAR* format) = 0;
  // With a sub-chart the tags become their values; without one they are removed.
  virtual bool RemoveTag(EAutoTextTag kind, XChSubChart* subChart) = 0;
  // A null or empty text starts an empty plain text in the style.
  virtual void SetRichText(const CTextStyle& style, const WCHAR* rtf, XChSubChart* subChart) = 0;
  virtual bool GetCharOrRelease(int position, CTextStyle& style, std::string& text) const = 0;
  virtual bool GetCharOrRelease(int position, CTextStyle& style, std::u16string& text) const = 0;
  virtual void GetTextAndRelease(std::u16string& text) const = 0;
  virtual void GetTextStyleAndRelease(CTextStyle& style) const = 0;
  virtual void GetRichTextAndRelease(CTextStyle& style, std::u16string& rtf) const = 0;  // also called GetRichText
  virtual void SetTextStyle(const CTextStyle& style) = 0;

protected:
  ~XRichText() = default;
};
