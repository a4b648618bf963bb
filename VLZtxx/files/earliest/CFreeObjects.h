#pragma once
// The free objects of group 0x0E: each frame record starts a drawing of the sub-chart, the
// records after it shape it, and the group's close orders the chart's drawings by type.
#include <string>
#include <vector>

#include "files/earliest/CReadState.h"
#include "files/earliest/CTextAttributes.h"
#include "vlx/XChDrawing.h"

namespace ZTX {

class CPositionTree;

class CFreeObjects {
public:
  CFreeObjects(CReadState& state, const CPositionTree& tree) : m_state(state), m_tree(tree) {}

  void Handle(const CRecord& record);
  // The direction of a line drawing from its frame code, edges and flag word.
  static int LineDirection(int code, int32_t top, int32_t left, int32_t right, int32_t bottom, bool flag);

private:
  void frame(const CRecord& record);
  void shape(const CRecord& record);
  void anchor(const CRecord& record);
  void finish();
  void close();
  void applyText();
  template <class Style, EXProperty Kind>
  void apply(const Style& style);
  void setTextField();

  CReadState& m_state;
  const CPositionTree& m_tree;
  XPtr<XChDrawing> m_drawing;
  int m_type = 0;
  bool m_takesText = false;
  CDoubleRect m_rect;  // the frame in inches
  std::string m_text;
  CTextAttributes m_attributes;
  std::vector<XPtr<vlx::XObj>> m_textFrames;  // made in this group, ranked as the shapes they are in the file
};

}  // namespace ZTX
