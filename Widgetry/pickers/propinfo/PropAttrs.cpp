#include "pickers/propinfo/PropAttrs.h"

#include <bit>
#include <cmath>

#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPictureStyle.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "Widgetry/BackgroundSheet.h"
#include "ZTChart/elements/styles/CZTBoxStyle.h"
#include "dialogs/WidgetryStrings.h"
#include "platform/FixedText.h"
#include "platform/SysColors.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/WinApp.h"

// The picture alignment is the low byte of the placement word.
static_assert(std::endian::native == std::endian::little);

void CXPABool::doExchange(bool load) {
  if (m_mode == emVirtual) {
    exchangeBool(load);
    return;
  }
  if (!m_field) return;
  switch (m_mode) {
    case emByte: {
      auto* byte = static_cast<BYTE*>(m_field);
      if (load) m_value = *byte != 0;
      else *byte = m_value ? 1 : 0;
      break;
    }
    case emWord: {
      auto* word = static_cast<int32_t*>(m_field);
      if (load) m_value = *word;
      else *word = m_value;
      break;
    }
    case emRawByte: {
      auto* byte = static_cast<BYTE*>(m_field);
      if (load) m_value = *byte;
      else *byte = BYTE(m_value);
      break;
    }
    case emVirtual: break;
  }
}

void CXPAColorBase::getMoreColorsText(CString& text) { text = WidgetryString(m_moreText); }

void CXPAColorBase::getDefaultText(CString& text) {
  if (m_defaultText) text = WidgetryString(m_defaultText);
  else text.Empty();
}

CRect CXPAColorBase::sampleSquare(const RECT& rect) {
  CRect square(rect);
  if (square.Width() > square.Height()) square.right = square.left + square.Height();
  square.DeflateRect(2, 2);
  return square;
}

void CXPAColorBase::drawFrame(CDC* dc, const CRect& square) {
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  dc->FillSolidRect(square.left, square.top, square.Width(), 1, shadow);
  dc->FillSolidRect(square.left, square.bottom - 1, square.Width(), 1, shadow);
  dc->FillSolidRect(square.left, square.top, 1, square.Height(), shadow);
  dc->FillSolidRect(square.right - 1, square.top, 1, square.Height(), shadow);
}

bool CXPAColorBase::drawSample(CDC* dc, RECT* rect, bool frame) {
  if (!dc || !rect) return true;
  const CRect square = sampleSquare(*rect);
  dc->FillSolidRect(&square, getColor());
  if (frame) drawFrame(dc, square);
  return true;
}

void CXPABoxBackground::doExchange(bool load) {
  if (!m_record) return;
  if (load) m_background = *m_record;
  else *m_record = m_background;
}

void CXPABoxBackground::releaseObjects() {
  m_background.SetStyle(CBackground::STYLE_NONE);
  m_background.picture = nullptr;
  if (m_record) {
    m_record->SetStyle(CBackground::STYLE_NONE);
    m_record->picture = nullptr;
  }
}

void CXPABoxBackground::getFillEffectsText(CString& text) { text = WidgetryString(IDS_PROP_FILL_EFFECTS); }

void CXPABoxBackground::setDefaultColor() {
  m_background.SetStyle(CBackground::STYLE_NONE);
  m_background.picture = nullptr;
  onStoreCtl();
}

void CXPABoxBackground::setColor(COLORREF colour) {
  m_background.SetStyle(CBackground::STYLE_SIMPLE);
  m_background.picture = nullptr;
  m_background.color = colour;
  onStoreCtl();
}

void CXPABoxBackground::exchangeBackground(CBackground* background, bool store) {
  if (!background) return;
  if (store) {
    m_background = *background;
    onStoreCtl();
  } else {
    *background = m_background;
  }
}

void CXPABoxBackground::doFillEffects(int showFlags, CBackground* result) {
  CBackground edited = m_background;
  if (!CBackgroundSheet::doStaticModal(edited, AfxGetMainWnd(), showFlags, false)) return;
  m_background = edited;
  if (result) *result = m_background;
  onStoreCtl();
}

bool CXPABoxBackground::drawSample(CDC* dc, RECT* rect, bool frame) {
  if (!dc || !rect) return true;
  const CRect square = sampleSquare(*rect);
  CZTBoxStyle::DrawBackground(dc, m_background, square, square, nullptr);
  if (frame) drawFrame(dc, square);
  *rect = square;
  return true;
}

void CXPAShadowOffsetBase::doExchange(bool load) {
  if (!m_field) return;
  if (load) {
    m_value = std::min(int(std::floor(std::fabs(*m_field * 72.0) + 0.5)), kMaxPoints);
  } else {
    m_value = std::min(m_value, kMaxPoints);
    *m_field = m_value / 72.0;
  }
}

void CXPALnArrow::doExchange(bool load) {
  if (!m_start || !m_end) return;
  if (load) {
    const bool start = m_start->arrowKind == 1;
    const bool end = m_end->arrowKind == 1;
    m_value = start && end ? 3 : start ? 1 : end ? 2 : 0;
    return;
  }
  m_start->arrowKind = m_value == 1 || m_value == 3 ? 1 : 0;
  m_end->arrowKind = m_value == 2 || m_value == 3 ? 1 : 0;
}

void CXPAFontFaceName::doExchange(bool load) {
  if (!m_font) return;
  if (load) {
    m_face = CString(FixedTextView(m_font->lfFaceName));
    m_charSet = m_font->lfCharSet;
    return;
  }
  // The buffer keeps its terminator: at most 31 characters survive.
  const std::u16string_view face(m_face.str());
  SetFixedText(m_font->lfFaceName, face.substr(0, LF_FACESIZE - 1));
  m_font->lfCharSet = m_charSet;
}

void CXPACBoxLayout6::releaseObjects() {
  CXPropCtgr* ctgr = getPropCtgr();
  auto* record = ctgr ? dynamic_cast<CL6PosStyle*>(ctgr->getXProperty()) : nullptr;
  setState(kAttrDisabled);
  if (!record) return;
  record->members &= ~(CL6PosStyle::M_LAYOUT | CL6PosStyle::M_LAYOUT2);
  record->layout = nullptr;
  record->layout2 = nullptr;
}

namespace {

// The working property of a kind, cast to its record; null when either fails.
template <class Style>
Style* RecordOf(XProperty* property) {
  return dynamic_cast<Style*>(property);
}

XPtr<XProperty> NewProperty(EXProperty kind) {
  XPtr<XProperty> property;
  XCreateProp(&property, kind);
  return property;
}

// The text category is the text sink itself; its setters reach the attributes by row.
class CXPCText : public CXPropCtgr, public IXTextSink {
public:
  enum ERow { erHorizAlign, erVertAlign, erWordWrap, erColor, erFace, erSize, erBold, erItalic, erUnderline, erStrikeOut };

  CXPCText(XProperty* property, CXPropInfo* info) : CXPropCtgr(property, info) {
    auto* text = RecordOf<CTextStyle>(property);
    if (!text) return;
    addAttr(new CXPATextHorizAlign(&text->align));
    addAttr(new CXPATextVertAlign(&text->align));
    addAttr(new CXPATextWordWrap(&text->wordWrap));
    addAttr(new CXPATextColor(&text->color));
    addAttr(new CXPAFontFaceName(&text->font));
    addAttr(new CXPAFontSize(&text->font.lfHeight));
    addAttr(new CXPAFontBold(&text->font.lfWeight));
    addAttr(new CXPAFontItalic(&text->font.lfItalic));
    addAttr(new CXPAFontUnderline(&text->font.lfUnderline));
    addAttr(new CXPAFontStrikeOut(&text->font.lfStrikeOut));
  }

  bool getTextValue(CTextStyle& style) override {
    const CXPropAttr* attr = nullptr;
    if (style.members & CTextStyle::M_FACE_NAME) {
      auto* face = as<CXPAFontFaceName>(erFace);
      if (face) {
        style.SetFaceName(std::u16string_view(face->getFace().str()).substr(0, LF_FACESIZE - 1));
        style.font.lfCharSet = face->getCharSet();
      }
      attr = face;
    } else if (style.members & CTextStyle::M_HEIGHT) {
      auto* size = as<CXPAFontSize>(erSize);
      if (size) style.font.lfHeight = -size->getValue();
      attr = size;
    } else if (style.members & CTextStyle::M_WEIGHT) {
      auto* bold = as<CXPABool>(erBold);
      if (bold) style.font.lfWeight = bold->getValue() ? 700 : 400;
      attr = bold;
    } else if (style.members & CTextStyle::M_ITALIC) {
      attr = byteInto(erItalic, style.font.lfItalic);
    } else if (style.members & CTextStyle::M_UNDERLINE) {
      attr = byteInto(erUnderline, style.font.lfUnderline);
    } else if (style.members & CTextStyle::M_STRIKE_OUT) {
      attr = byteInto(erStrikeOut, style.font.lfStrikeOut);
    } else if (style.members & CTextStyle::M_COLOR) {
      auto* colour = as<CXPAColorBase>(erColor);
      if (colour) style.color = colour->getColor();
      attr = colour;
    } else if (style.members & CTextStyle::M_ALIGN) {
      auto* horiz = as<CXPABYTEBase>(erHorizAlign);
      auto* vert = as<CXPABYTEBase>(erVertAlign);
      if (horiz && vert) style.align = BYTE(horiz->getValue() | vert->getValue());
      attr = horiz;
    } else if (style.members & CTextStyle::M_WORD_WRAP) {
      auto* wrap = as<CXPABYTEBase>(erWordWrap);
      if (wrap) style.wordWrap = wrap->getValue() == 1 ? 1 : 0;
      attr = wrap;
    }
    if (!attr) return false;
    switch (attr->getState()) {
      case kAttrEditable: return true;
      case kAttrReadOnly: style.members = 0; return true;
      default: return false;
    }
  }

  void setHorizAlign(BYTE align) override { storeIn<CXPABYTEBase>(erHorizAlign, align); }
  void setVertAlign(BYTE align) override { storeIn<CXPABYTEBase>(erVertAlign, align); }
  void setWordWrap(BYTE wrap) override { storeIn<CXPABYTEBase>(erWordWrap, wrap); }
  void setTextColor(COLORREF colour) override { storeIn<CXPAColorBase>(erColor, colour); }
  void setFaceName(const CString& face, int charSet) override {
    if (auto* attr = as<CXPAFontFaceName>(erFace)) {
      attr->setValue(face, BYTE(charSet));
      attr->onStoreCtl();
    }
  }
  void setFontSize(int size) override { storeIn<CXPALongBase>(erSize, LONG(size)); }
  void setBold(bool on) override { storeIn<CXPABool>(erBold, on); }
  void setItalic(bool on) override { storeIn<CXPABool>(erItalic, on); }
  void setUnderline(bool on) override { storeIn<CXPABool>(erUnderline, on); }
  void setStrikeOut(bool on) override { storeIn<CXPABool>(erStrikeOut, on); }

private:
  template <class Attr>
  Attr* as(ERow row) const {
    return dynamic_cast<Attr*>(attrAt(row));
  }
  template <class Attr, class Value>
  void storeIn(ERow row, Value value) {
    if (auto* attr = as<Attr>(row)) attr->store(value);
  }
  const CXPropAttr* byteInto(ERow row, BYTE& byte) const {
    auto* attr = as<CXPABool>(row);
    if (attr) byte = attr->getValue() ? 1 : 0;
    return attr;
  }
};

class CXPCShadowBase : public CXPropCtgr {
public:
  CXPCShadowBase(XProperty* property, CXPropInfo* info, int shadowSet) : CXPropCtgr(property, info) {
    auto* shadow = RecordOf<CShadowStyle>(property);
    if (!shadow) return;
    addAttr(new CXPAShadowStyle(&shadow->style, shadowSet));
    addAttr(new CXPAShadowDir(&shadow->direction));
    addAttr(new CXPAShadowColor(&shadow->shadowColor));
    addAttr(new CXPAHiliteColor(&shadow->hiliteColor));
    addAttr(new CXPAShadowHorizOffset(&shadow->offsetHorizontal));
    addAttr(new CXPAShadowVertOffset(&shadow->offsetVertical));
  }
};

// The shadow categories differ in the shadow set their style attribute keeps.
class CXPCTextShd : public CXPCShadowBase {
public:
  explicit CXPCTextShd(CXPropInfo* info) : CXPCShadowBase(NewProperty(XP_TEXT_SHADOW).get(), info, 11) {}
};
class CXPCBoxShd : public CXPCShadowBase {
public:
  explicit CXPCBoxShd(CXPropInfo* info) : CXPCShadowBase(NewProperty(XP_BOX_SHADOW).get(), info, 10) {}
};
class CXPCLnShd : public CXPCShadowBase {
public:
  explicit CXPCLnShd(CXPropInfo* info) : CXPCShadowBase(NewProperty(XP_LINE_SHADOW).get(), info, 12) {}
};
class CXPCZtImgShd : public CXPCShadowBase {
public:
  explicit CXPCZtImgShd(CXPropInfo* info) : CXPCShadowBase(NewProperty(XP_IMAGE_SHADOW).get(), info, 12) {}
};

class CXPCBox : public CXPropCtgr {
public:
  explicit CXPCBox(CXPropInfo* info) : CXPropCtgr(NewProperty(XP_BOX).get(), info) {
    auto* box = RecordOf<CBoxStyle>(getXProperty());
    if (!box) return;
    addAttr(new CXPABoxShape(&box->shape));
    addAttr(new CXPABoxBackground(&box->background));
    addAttr(new CXPABorderStyle(&box->style));
    addAttr(new CXPABorderColor(&box->lineColor));
    addAttr(new CXPABorderLine(&box->lineStyle));
  }
};

class CXPCLn : public CXPropCtgr {
public:
  explicit CXPCLn(CXPropInfo* info) : CXPropCtgr(NewProperty(XP_LINE).get(), info) {
    auto* line = RecordOf<CLineStyle>(getXProperty());
    if (!line) return;
    addAttr(new CXPALnStyle(CLineStyle::M_STYLE, &line->style));
    addAttr(new CXPALnColor(&line->color));
    addAttr(new CXPALnWidth(&line->width));
    addAttr(new CXPALnArrow(&line->startArrow, &line->endArrow));
  }
};

class CXPCPictFmt : public CXPropCtgr {
public:
  explicit CXPCPictFmt(CXPropInfo* info) : CXPropCtgr(NewProperty(XP_PICTURE).get(), info) {
    auto* picture = RecordOf<CPictureStyle>(getXProperty());
    if (!picture) return;
    auto* word = reinterpret_cast<int*>(&picture->placement);
    auto* low = reinterpret_cast<BYTE*>(&picture->placement);
    addAttr(new CXPAUseOriginalSize(word));
    addAttr(new CXPAAllowDistortion(word));
    addAttr(new CXPAPictHorizAlign(low));
    addAttr(new CXPAPictVertAlign(low));
    addAttr(new CXPAPictHeight(&picture->targetSize.second));
    addAttr(new CXPAPictWidth(&picture->targetSize.first));
  }
};

// The image format has no attributes of its own.
class CXPCZTImgFmt : public CXPropCtgr {
public:
  explicit CXPCZTImgFmt(CXPropInfo* info) : CXPropCtgr(NewProperty(XP_IMAGE).get(), info) {}
};

class CXPCSpacing : public CXPropCtgr {
public:
  explicit CXPCSpacing(CXPropInfo* info) : CXPropCtgr(NewProperty(XP_SPACING).get(), info) {
    auto* spacing = RecordOf<CSpacingStyle>(getXProperty());
    if (!spacing) return;
    addAttr(new CXPADoubleBase(CSpacingStyle::M_TOP_SPACING, &spacing->topSpacing));
    addAttr(new CXPADoubleBase(CSpacingStyle::M_BOTTOM_SPACING, &spacing->bottomSpacing));
    addAttr(new CXPADoubleBase(CSpacingStyle::M_HORIZ_SPACING, &spacing->horizSpacing));
    addAttr(new CXPADoubleBase(CSpacingStyle::M_VERT_SPACING, &spacing->vertSpacing));
    addAttr(new CXPADoubleBase(CSpacingStyle::M_GRP_DISTANCE, &spacing->grpDistance));
  }
};

class CXPCPosLayout : public CXPropCtgr {
public:
  explicit CXPCPosLayout(CXPropInfo* info) : CXPropCtgr(NewProperty(XP_POS_LAYOUT).get(), info) {
    auto* layout = RecordOf<CPosLayout>(getXProperty());
    if (!layout) return;
    auto* word = reinterpret_cast<int*>(&layout->flags);
    addAttr(new CXPAPosHiddenBox(word));
    addAttr(new CXPAPosFixedSize(word));
    addAttr(new CXPAPosAutoWidth(word));
    addAttr(new CXPAPosAutoHeight(word));
    addAttr(new CXPAPosHiddenPict(word));
    addAttr(new CXPADoubleBase(CPosLayout::M_BOX_DISPLACEMENT, &layout->boxDisplacement.first));
    addAttr(new CXPADoubleBase(CPosLayout::M_BOX_DISPLACEMENT, &layout->boxDisplacement.second));
    addAttr(new CXPADoubleBase(CPosLayout::M_MIN_SIZE, &layout->minSize.first));
    addAttr(new CXPADoubleBase(CPosLayout::M_MIN_SIZE, &layout->minSize.second));
  }
};

class CXPCBoxLayout6 : public CXPropCtgr {
public:
  explicit CXPCBoxLayout6(CXPropInfo* info) : CXPropCtgr(NewProperty(XP_L6_POS).get(), info) {
    addAttr(new CXPACBoxLayout6());
  }
};

}  // namespace

void CreatePropCategories(CXPropInfo* info) {
  // The categories own themselves through the model's rows.
  new CXPCText(NewProperty(XP_TEXT).get(), info);
  new CXPCTextShd(info);
  new CXPCBox(info);
  new CXPCBoxShd(info);
  new CXPCLn(info);
  new CXPCLnShd(info);
  new CXPCZtImgShd(info);
  new CXPCPictFmt(info);
  new CXPCZTImgFmt(info);
  new CXPCSpacing(info);
  new CXPCPosLayout(info);
  new CXPCBoxLayout6(info);
}
