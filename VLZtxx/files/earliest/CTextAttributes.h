#pragma once
// The text settings an attribute group (records 0x61) collects: a text style, a text shadow and
// the font runs that start inside the text.
#include <vector>

#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "files/RecordStream.h"

namespace ZTX {

struct CReadState;

struct CFontRun {
  DWORD font;
  WORD start;
};

class CTextAttributes {
public:
  CTextAttributes() { Clear(); }

  void Clear();
  // One attribute record: at character 0 it sets a field of the text style or shadow, further on
  // a known font starts a run. Shadow offsets keep their signs until Direct() turns them into a
  // direction; the id and value stay readable for the ids only a caller knows.
  void Take(const CReadState& state, const CRecord& record);
  // The shadow direction of two signed offsets, which then become magnitudes.
  static void Direct(CShadowStyle& shadow);

  CTextStyle text;
  CShadowStyle shadow;
  std::vector<CFontRun> runs;
  WORD id = 0;      // of the last record taken
  DWORD value = 0;  // of the last record taken
};

}  // namespace ZTX
