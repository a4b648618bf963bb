#include "elements/content/CItemLooks.h"

#include <unordered_map>
#include <vector>

#include "VLZtxx/records/CL6ItemStyle.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XPtr.h"

namespace {

// A layout's style for one set of members, as it answered.
struct CKeptLayoutStyle {
  XPtr<vlxl6::ILSBoxLayout> layout;
  LONG members = 0;
  bool answered = false;
  CL6BoxLayoutStyle style;
};

// Layouts past these are read each time: a chart's boxes show few.
constexpr size_t kKeptLayoutStyles = 16;

struct CKeptLooks {
  int depth = 0;
  // Each item is held while its look is kept, so that no other item takes its address.
  std::unordered_map<vlxl6::ILSItem*, std::pair<XPtr<vlxl6::ILSItem>, CItemLook>> looks;
  CItemLook unkept;
  std::vector<CKeptLayoutStyle> layoutStyles;
  CL6BoxLayoutStyle unkeptStyle;
};

CKeptLooks& kept() {
  thread_local CKeptLooks looks;
  return looks;
}

DWORD itemFlags(vlxl6::ILSItem* item, LONG members) {
  CL6ItemStyle style(members);
  return item->GetStyle(&style) ? style.itemFlags : 0;
}

void read(vlxl6::ILSItem* item, CItemLook& look) {
  CBoxStyle fill(CBoxStyle::M_BACKGROUND);
  look.background = item->GetBackground(fill) && fill.background.style != CBackground::STYLE_NONE;
  look.pictureFlags = itemFlags(item, CL6ItemStyle::M_FLAG13);
  look.truncateFlags = itemFlags(item, CL6ItemStyle::M_TRUNCATED);
  look.clearFlags = itemFlags(item, CL6ItemStyle::M_FLAG16);
  for (int side = 0; side < 4; ++side) look.hasEdge[side] = CItemLooks::EdgeStyle(item, side + 1, look.edges[side]);
}

}  // namespace

CItemLooks::CScope::CScope() { ++kept().depth; }

CItemLooks::CScope::~CScope() {
  CKeptLooks& looks = kept();
  if (--looks.depth == 0) {
    looks.looks.clear();
    looks.layoutStyles.clear();
  }
}

const CItemLook& CItemLooks::Of(vlxl6::ILSItem* item) {
  CKeptLooks& looks = kept();
  if (looks.depth == 0) {
    looks.unkept = CItemLook();
    read(item, looks.unkept);
    return looks.unkept;
  }
  auto found = looks.looks.find(item);
  if (found == looks.looks.end()) {
    found = looks.looks.emplace(item, std::make_pair(XPtr<vlxl6::ILSItem>(item), CItemLook())).first;
    read(item, found->second.second);
  }
  return found->second.second;
}

bool CItemLooks::EdgeStyle(vlxl6::ILSItem* item, LONG edge, CBoxStyle& style) {
  style = CBoxStyle(CBoxStyle::kAllMembers);
  return item->GetEdgeStyle(edge, style) && style.style != BORDER_NONE;
}

const CL6BoxLayoutStyle* CItemLooks::LayoutStyle(vlxl6::ILSBoxLayout* layout, LONG members) {
  CKeptLooks& looks = kept();
  for (const CKeptLayoutStyle& known : looks.layoutStyles)
    if (known.layout.get() == layout && known.members == members) return known.answered ? &known.style : nullptr;
  const auto read = [&](CL6BoxLayoutStyle& into) {
    into = CL6BoxLayoutStyle(members);
    return layout->GetStyle(&into);
  };
  if (looks.depth == 0 || looks.layoutStyles.size() == kKeptLayoutStyles)
    return read(looks.unkeptStyle) ? &looks.unkeptStyle : nullptr;
  CKeptLayoutStyle& made = looks.layoutStyles.emplace_back();
  made.layout = XPtr<vlxl6::ILSBoxLayout>(layout);
  made.members = members;
  made.answered = read(made.style);
  return made.answered ? &made.style : nullptr;
}
