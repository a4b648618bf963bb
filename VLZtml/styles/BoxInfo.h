#pragma once
// `boxInfo` and `backgroundInfo`: the shape, border and outline of a box with its fill and shadow.
#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "document/CXml.h"
#include "styles/ChCop.h"
#include "styles/ShadowInfo.h"
#include "vlx/XPtr.h"

namespace ZT4_WRITE {

class ChCopBackgroundInfo final : public ChCop {
public:
  // The fill with the id of the file record of its texture or picture (empty for none).
  ChCopBackgroundInfo(const CBackground& fill, const std::string& fileId);
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "BackgroundInfo_"; }

private:
  LONG m_style;
  bool m_boxAligned;
  COLORREF m_color;
  LONG m_gradStyle, m_gradType, m_gradVar;
  COLORREF m_gradColor2;
  bool m_stretch;
  std::string m_fileId;
};

class ChCopBoxInfo final : public ChCop {
public:
  ChCopBoxInfo(const CBoxStyle& style, const std::string& backgroundId, const std::string& shadowId);
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "BoxInfo_"; }

private:
  LONG m_shape, m_border;
  ELineStyle m_pen;
  COLORREF m_lineColor;
  std::string m_backgroundId, m_shadowId;
};

}  // namespace ZT4_WRITE

namespace ZT4 {

class CStyleReadContext;

class CBck final : public CXml, public CPropT<CBoxStyle, XP_BOX> {
public:
  using CXml::CXml;
  void Read(CStyleReadContext& context);

private:
  void readGradient(CStyleReadContext& context);
  void readPictureFill(CStyleReadContext& context);
};

class CBox final : public CXml, public CPropT<CBoxStyle, XP_BOX> {
public:
  using CXml::CXml;
  void Read(CStyleReadContext& context);
  CShd* Shadow() const { return m_shadow.get(); }

private:
  XPtr<CShd> m_shadow;
};

}  // namespace ZT4
