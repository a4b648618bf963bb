#pragma once
// `photoInfo`: how a picture is fitted into its place: stretched or with its aspect ratio kept,
// its alignment and the size it is shown at.
#include <utility>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CPictureStyle.h"
#include "VLZtxx/records/CZtImageStyle.h"
#include "document/CXml.h"
#include "styles/ChCop.h"

namespace ZT4_WRITE {

class ChCopPhotoInfo final : public ChCop {
public:
  // A picture shown centred, stretched unless it keeps its aspect ratio; the target size is that
  // of the element that shows it.
  ChCopPhotoInfo(const CZtImageStyle& image, std::pair<double, double> targetSize);
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "PhotoInfo_"; }

private:
  bool m_stretched;
  DWORD m_alignment;
  std::pair<double, double> m_targetSize;
};

}  // namespace ZT4_WRITE

namespace ZT4 {

class CStyleReadContext;

class CPht final : public CXml, public CPropT<CPictureStyle, XP_PICTURE> {
public:
  using CXml::CXml;
  void Read(CStyleReadContext& context);
  // Gives a drawing or a field the aspect ratio it shows its picture with.
  void ApplyTo(CStyleReadContext& context, vlx::XObj* target);
};

}  // namespace ZT4
