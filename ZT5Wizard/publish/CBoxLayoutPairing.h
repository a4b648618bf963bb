#pragma once
// Which template field sits where in a template's box-content layout, and, for each target layout
// met, which of its fields stands where the template has which field. Target layouts take the
// template's row and column lines (and column widths) on a copy of their own.
#include <map>
#include <vector>

#include "VLZtxx/records/CLineStyle.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XProject.h"
#include "vlx/XPtr.h"

class CBoxLayoutPairing {
public:
  // Nothing to pair until a template layout is collected.
  CBoxLayoutPairing() = default;
  void Collect(vlxl6::ILSBoxLayout* layout, XProject* templateProject);

  // Target field id to template field id for the target layout, made on first sight.
  const std::map<LONG, LONG>& PairsFor(vlxl6::ILSBoxLayout* layout, XProject* target);
  // A copy of the target layout with the template's lines, or null when the template has none
  // for a layout of its size.
  XPtr<vlxl6::ILSBoxLayout> AdaptedCopy(vlxl6::ILSBoxLayout* layout);

private:
  struct Line {
    CLineStyle separator;
    double size = -1.0;  // none stored
  };
  using Column = std::vector<LONG>;  // a template field id per row

  std::map<LONG, Column> m_columns;  // by column code: -4 to -1 the side bands, 0 on the grid
  std::vector<Line> m_columnLines;
  std::vector<Line> m_rowLines;
  std::map<LONG, std::map<LONG, LONG>> m_pairs;  // by target layout id
};
