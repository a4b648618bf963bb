#pragma once
// The pieces an HTML profile's page is cut into: literal text, and the marks "[@field@]" that
// stand for the shown box's values. Each piece gives its HTML for the control's shown values; a
// value is always written as text (escaped), never as markup.
#include <string>

#include "ZTViewCtrl/XFieldVal.h"
#include "platform/CString.h"

class CHtmlProfileCtl;

class IHtmlBit {
public:
  virtual ~IHtmlBit() = default;
  virtual void GetHtml(CHtmlProfileCtl& source, CString& html) = 0;
};

// Literal text of the page.
class TSmplHtmlTxt : public IHtmlBit {
public:
  explicit TSmplHtmlTxt(CString text) : m_text(std::move(text)) {}
  void GetHtml(CHtmlProfileCtl&, CString& html) override { html = m_text; }

private:
  CString m_text;
};

// A mark: the shown value of one field, or the text for no value.
class TFldDefIdHolder : public IHtmlBit {
public:
  explicit TFldDefIdHolder(LONG fieldId) : m_fieldId(fieldId) {}
  void GetHtml(CHtmlProfileCtl& source, CString& html) override;
  LONG GetFieldId() const { return m_fieldId; }
  // A text for the page: what it says, never markup (also inside a quoted attribute).
  static CString Escape(const CString& text);

protected:
  virtual CString TextOf(CXFieldVal& value) = 0;
  virtual CString TextWithoutValue(CHtmlProfileCtl&) { return CString(); }

private:
  LONG m_fieldId;
};

class TFldValHtml : public TFldDefIdHolder {
public:
  using TFldDefIdHolder::TFldDefIdHolder;

protected:
  CString TextOf(CXFieldVal& value) override;
};

// A mark in a link's target: the value's link, a mail address as "mailto:".
class TFldLinkHtml : public TFldDefIdHolder {
public:
  using TFldDefIdHolder::TFldDefIdHolder;
  static CString LinkText(const CString& link);

protected:
  CString TextOf(CXFieldVal& value) override;
};

// A mark in a picture's source: the address of the value's picture. A picture the project holds
// is written to a ".jpg" file of the piece's own in the private temporary folder, anew on each
// render; a box without a picture, or one whose picture cannot be written, shows the control's
// no-picture image.
class TImgSrcHtml : public TFldDefIdHolder {
public:
  TImgSrcHtml(LONG fieldId, CHtmlProfileCtl& control);
  ~TImgSrcHtml() override;
  // Empty when no file name could be had; then the piece always gives an empty text.
  const std::string& GetPictureFile() const { return m_pictureFile; }

protected:
  CString TextOf(CXFieldVal& value) override;
  CString TextWithoutValue(CHtmlProfileCtl& source) override;

private:
  bool WritePicture(IZtImage& image);

  CHtmlProfileCtl& m_control;
  std::string m_pictureFile;
};
