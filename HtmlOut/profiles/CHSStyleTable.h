#pragma once
// The distinct text styles and colours of the profile panels of a site; a style's place in its
// list names its class.
#include <vector>

#include "VLZtxx/records/CTextStyle.h"
#include "platform/CString.h"
#include "platform/Types.h"

namespace HSProfile {

class CHSStyleTable {
public:
  // "fnt<n>" and "clr<n>", the style added when new.
  CString FontClass(const CTextStyle& style);
  CString ColorClass(COLORREF colour);
  // The class rules in class order.
  CString Css() const;
  void Clear();

private:
  std::vector<CTextStyle> m_styles;
  std::vector<COLORREF> m_colours;
};

}  // namespace HSProfile
