#pragma once
// `spaceInfo`: the spacing between boxes with the minimum box size.
#include <utility>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CSpacingStyle.h"
#include "document/CXml.h"
#include "styles/ChCop.h"

namespace ZT4_WRITE {

class ChCopSpaceInfo final : public ChCop {
public:
  ChCopSpaceInfo(const CSpacingStyle& spacing, std::pair<double, double> minSize) : m_spacing(spacing), m_minSize(minSize) {}
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "SpacingInfo_"; }

private:
  CSpacingStyle m_spacing;
  std::pair<double, double> m_minSize;
};

}  // namespace ZT4_WRITE

namespace ZT4 {

class CStyleReadContext;

class CSpc final : public CXml, public CPropT<CSpacingStyle, XP_SPACING> {
public:
  using CXml::CXml;
  void Read(CStyleReadContext& context);
  // The minimum box width and height.
  std::pair<double, double> MinSize() const { return m_minSize; }

private:
  std::pair<double, double> m_minSize{0.625, 0.125};
};

}  // namespace ZT4
