#pragma once
// The text settings an attribute group (records 0x61) collects: a text style, a text shadow and
// the runs that start inside the text.
#include <map>
#include <string>
#include <vector>

#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "files/RecordStream.h"

class XRichText;

namespace ZTX {

struct CReadState;

// A format that holds from a character of the 8-bit text on: flags (1), a font of the font
// table (2), a colour (3) or a size (9).
struct CTextRun {
  WORD id;
  DWORD value;
  WORD start;

  bool IsFont() const { return id == 2; }
};

class CTextAttributes {
public:
  CTextAttributes() { Clear(); }

  void Clear();
  // One attribute record: at character 0 it sets a field of the text style or shadow, further on
  // flags, a known font, a colour or a size start a run. Shadow offsets keep their signs until
  // Direct() turns them into a direction; the id and value stay readable for the ids only a
  // caller knows.
  void Take(const CReadState& state, const CRecord& record);
  // Whether a run starts inside the text: one past its end formats nothing.
  bool HasRunsIn(const std::string& text) const;
  // The 8-bit text in the style with its runs merged in, as a rich text made by the host's
  // rich-text service; false, and nothing made, without the service.
  bool MergeRuns(const CReadState& state, const std::string& text, const CTextStyle& style, std::u16string& rich) const;
  // The shadow direction of two signed offsets, which then become magnitudes.
  static void Direct(CShadowStyle& shadow);

  CTextStyle text;
  CShadowStyle shadow;
  std::vector<CTextRun> runs;
  WORD id = 0;      // of the last record taken
  DWORD value = 0;  // of the last record taken

private:
  std::map<size_t, int> appendPieces(XRichText& service, const CReadState& state, const std::string& text,
                                     CTextStyle& font) const;
};

}  // namespace ZTX
