// What every item inside a box shares: its box, reached through the box's content layout.
#include "ZTChart/elements/content/CZTBoxElement.h"

#include "ZTChart/elements/content/CZTBoxLayoutInfo.h"

namespace {

CZTBox* boxOf(const CZTBoxLayoutInfo* layout) { return layout ? layout->GetZTBox() : nullptr; }

}  // namespace

// The box is not kept beside the layout: a chart holds an element for each item of each box.
CZTBoxElement::CZTBoxElement(CZTBoxLayoutInfo* layout, vlxl6::ILSItem* item, int gridCol)
    : CZTElement(boxOf(layout) ? boxOf(layout)->GetZTChart() : nullptr), m_pLayoutInfo(layout), m_pItem(item),
      m_iGridCol(gridCol) {}

CZTBox* CZTBoxElement::GetZTBox() const { return boxOf(m_pLayoutInfo); }
