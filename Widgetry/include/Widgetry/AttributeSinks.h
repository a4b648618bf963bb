#pragma once
// What a pick window or a toolbar button reads and writes: one attribute of the property panel.
// Every setter applies its value to the current selection at once. A sink is handed out only for
// an attribute that can be edited; callers ask for it again each time and never keep it.
#include "platform/CString.h"
#include "platform/Types.h"

class CBackground;
class CDC;
class CTextStyle;
struct RECT;

class IXColorSink {
public:
  virtual ~IXColorSink() = default;
  virtual COLORREF getColor() = 0;
  // The popup's button texts; empty: no such button.
  virtual void getFillEffectsText(CString& text) = 0;
  virtual void getMoreColorsText(CString& text) = 0;
  virtual void getDefaultText(CString& text) = 0;
  virtual bool isDefaultColor() = 0;
  virtual bool isFillEffects() = 0;
  virtual void setDefaultColor() = 0;
  virtual void setColor(COLORREF colour) = 0;
  // With store: takes the record and applies it; without: copies the attribute's record out.
  virtual void exchangeBackground(CBackground* background, bool store) = 0;
  // Opens the Fill Effects sheet over the attribute's fill; applied when confirmed.
  virtual void doFillEffects(int showFlags, CBackground* result) = 0;
  virtual void onPickerClosed() = 0;
  virtual bool drawSample(CDC* dc, RECT* rect, bool frame) = 0;
};

// The text attributes of a selection, one setter each.
class IXTextSink {
public:
  virtual ~IXTextSink() = default;
  // Copies the field that the record's mask names; false where the selection differs or nothing
  // is there to edit. A field the selection does not carry gives true and an empty mask.
  virtual bool getTextValue(CTextStyle& style) = 0;
  virtual void setHorizAlign(BYTE align) = 0;
  virtual void setVertAlign(BYTE align) = 0;
  virtual void setWordWrap(BYTE wrap) = 0;
  virtual void setTextColor(COLORREF colour) = 0;
  virtual void setFaceName(const CString& face, int charSet) = 0;
  virtual void setFontSize(int size) = 0;
  virtual void setBold(bool on) = 0;
  virtual void setItalic(bool on) = 0;
  virtual void setUnderline(bool on) = 0;
  virtual void setStrikeOut(bool on) = 0;
};
class IXArrowSink {
public:
  virtual ~IXArrowSink() = default;
  virtual int getArrow() = 0;
  virtual void setArrow(int code) = 0;
  virtual void onPickerClosed() = 0;
};

class IXLnStSink {
public:
  virtual ~IXLnStSink() = default;
  virtual int getLineStyle() = 0;
  virtual bool isSupportNoLine() = 0;
  virtual void setLineStyle(int style) = 0;
  virtual void onPickerClosed() = 0;
};

class IXLnWdSink {
public:
  virtual ~IXLnWdSink() = default;
  virtual double getLineWidth() = 0;
  virtual void setLineWidth(double inches) = 0;
  virtual void setCustomLineWidth(double inches) = 0;
  virtual void onPickerClosed() = 0;
};

class IXBrdStSink {
public:
  virtual ~IXBrdStSink() = default;
  virtual int getBorderStyle() = 0;
  virtual void setBorderStyle(int style) = 0;
  virtual void onPickerClosed() = 0;
};

class IXShdwDirSink {
public:
  virtual ~IXShdwDirSink() = default;
  virtual void setShdwDir(int direction) = 0;
  virtual void onPickerClosed() = 0;
};

class IXBoxShapeSink {
public:
  virtual ~IXBoxShapeSink() = default;
  virtual int getBoxShape() = 0;
  virtual void setBoxShape(int shape) = 0;
  virtual void onPickerClosed() = 0;
};
