#pragma once
// `layouts`: the box-content layouts boxes refer to, with the fields of their header rows, grid
// cells and footer rows and the lines between grid rows and columns.
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "VLZtxx/properties/CPropT.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "document/CXml.h"
#include "styles/ChCop.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XPtr.h"

class XChFieldDef;

namespace ZT4 {

class CReadContext;

// Every field item of the layout's header rows, grid cells and footer rows, in that order.
void ForEachFieldItem(vlxl6::ILSBoxLayout* layout, const std::function<void(vlxl6::ILSItem*, XChFieldDef*)>& visit);
// Whether the layout's first item that shows the field shows its label too.
bool ShowsLabel(vlxl6::ILSBoxLayout* layout, XChFieldDef* fieldDef);

}  // namespace ZT4

namespace ZT4_WRITE {

class ChCopLayoutInfo final : public ChCop {
public:
  explicit ChCopLayoutInfo(vlxl6::ILSBoxLayout* layout);
  // Two records of one layout are equal.
  bool IsEqual(const ChCop& other) const override;
  bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const override;
  const char* GetPrefix() const override { return "LayoutInfo_"; }

private:
  void writeBand(StyleWriteContext& context, xmlNodePtr parent, LONG firstCode) const;
  void writeGrid(StyleWriteContext& context, xmlNodePtr parent) const;

  XPtr<vlxl6::ILSBoxLayout> m_layout;
  std::vector<LONG> m_widths;  // per grid column: the most items a cell of it holds
};

}  // namespace ZT4_WRITE

namespace ZT4 {

class CLbl final : public CXml, public CPropT<CL6PosStyle, XP_L6_POS> {
public:
  using CXml::CXml;
  void Read(CReadContext& context);
  // The layout with the labels of these fields shown, made once for each set of fields.
  XProperty* ShowingLabels(const std::set<LONG>& fields);

private:
  vlxl6::ILSBoxLayout* built() const;
  void readBand(CReadContext& context, const char* rows, LONG firstCode);
  void readGrid(CReadContext& context);
  void addField(CReadContext& context, xmlNodePtr labelCell, LONG row, LONG column);
  void setLines(const std::vector<std::pair<LONG, bool>>& lines, bool rows);

  using CLayoutProp = CPropT<CL6PosStyle, XP_L6_POS>;
  std::map<std::set<LONG>, XPtr<CLayoutProp>> m_labelled;
};

void ReadBoxLayouts(CReadContext& context);

}  // namespace ZT4
