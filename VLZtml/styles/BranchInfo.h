#pragma once
// `branchInfo`: how the boxes below a position are arranged and connected.
#include <utility>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CBranchLayout.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "document/CXml.h"
#include "styles/ChCop.h"
#include "styles/LineInfo.h"
#include "vlx/XPtr.h"

class XChPosition;

namespace ZT4_WRITE {

class ChCopBranchInfo final : public ChCop {
public:
  // The branch of the position: its layout, displacements and the lines of its two connectors.
  explicit ChCopBranchInfo(XChPosition* position);
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "BranchInfo_"; }

private:
  LONG m_style = 0, m_align = 6;
  std::pair<double, double> m_displacement{0, 0}, m_boxDisplacement{0, 0};
  CLineStyle m_in, m_out;
  CShadowStyle m_inShadow, m_outShadow;
};

}  // namespace ZT4_WRITE

namespace ZT4 {

class CStyleReadContext;

class CBrn final : public CXml, public CPropT<CBranchLayout, XP_BRANCH_LAYOUT> {
public:
  using CXml::CXml;
  void Read(CStyleReadContext& context);
  std::pair<double, double> BoxDisplacement() const { return m_boxDisplacement; }
  // The line of the connector: 0 out, 1 to 3 in, any other the pipe.
  CLin* Connector(LONG kind) const { return kind == 0 ? m_out.get() : kind <= 3 ? m_in.get() : m_pipe.get(); }

private:
  std::pair<double, double> m_boxDisplacement{0, 0};
  XPtr<CLin> m_in, m_out, m_pipe;
};

}  // namespace ZT4
