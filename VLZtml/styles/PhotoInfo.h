#pragma once
// `photoInfo`: how a picture is fitted into its place: stretched or with its aspect ratio kept,
// its alignment and the size it is shown at.
#include <utility>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CPictureStyle.h"
#include "document/CXml.h"
#include "styles/ChCop.h"

namespace ZT4_WRITE {

class ChCopPhotoInfo final : public ChCop {
public:
  // The target size is that of the element that shows the picture.
  ChCopPhotoInfo(const CPictureStyle& style, std::pair<double, double> targetSize);
  bool IsEqual(const ChCop& other) const override;
  bool Write(MarkupWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "PhotoInfo_"; }

private:
  bool m_stretched;
  DWORD m_alignment;
  std::pair<double, double> m_targetSize;
};

}  // namespace ZT4_WRITE

namespace ZT4 {

class CPht final : public CXml, public CPropT<CPictureStyle, XP_PICTURE> {
public:
  using CXml::CXml;
  void Read(CReadContext& context) override;
};

}  // namespace ZT4
