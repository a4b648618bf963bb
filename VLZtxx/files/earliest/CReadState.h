#pragma once
// What the record handlers of one read of an earliest-layout stream share: the target project
// and sub-chart, the walk, the open groups, the reading defaults and the tables the first walk
// builds for the later ones.
#include <map>
#include <string>
#include <vector>

#include "VLZtxx/records/CTextStyle.h"
#include "VLZtxx/CProjectFileInfo.h"
#include "files/RecordStream.h"
#include "files/earliest/CBackgroundEntry.h"
#include "files/earliest/CConvBuffer.h"
#include "files/earliest/CPictureRun.h"
#include "vlx/ILSBoxLayout5.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

class XProperty;

namespace ZTX {

// A handler's way to stop the read with a result code.
struct CReadFailure {
  int code;
};

// A record too short for what a handler must read from it.
[[noreturn]] inline void Damaged() { throw CReadFailure{kDamaged}; }

// The fixed bodies of the contents records begin with a word that gives their size; a body is
// read only within its real length, and one shorter than its size is damage.
void NeedsFixedSize(const CRecord& record);
void NeedsLength(const CRecord& record, size_t length);

// Little-endian fields of a record body, read within the body only.
WORD Word(const CRecord& record, size_t offset);
DWORD Dword(const CRecord& record, size_t offset);
int16_t Short(const CRecord& record, size_t offset);
int32_t Long(const CRecord& record, size_t offset);
// Three bytes red, blue, green.
COLORREF Colour(const CRecord& record, size_t offset);
// The body as 8-bit text, up to its first NUL.
std::string Text(const CRecord& record);

struct CFontEntry {
  std::u16string face = u"Arial";
  BYTE charSet = 0;
};

struct CPageSettings {
  DWORD flags = 0x31;
  double left = 0.25, top = 0.25, right = 0.25, bottom = 0.25;
  double scale = 1.0;
  WORD across = 1, down = 1;
  int orientation = 2, paper = 1;
  double firstOffset = 0.0, secondOffset = 0.0, gap = 0.0;
};

struct CReadState {
  CReadState(XProject* target, XChSubChart* current);

  XProject* project;
  const BYTE* streamEnd = nullptr;
  XPtr<XChSubChart> subChart;
  XPtr<XChart> chart;
  LONG savedMode = 0;
  int walk = 0;
  std::vector<WORD> openGroups;  // innermost last
  DWORD headerFlags = 0;
  CProjectFileInfo info;
  double unit = 1.0 / 144;
  CPageSettings page;
  WORD titleWord = 0;
  std::map<WORD, CFontEntry> fonts;
  std::map<DWORD, CBackgroundEntry> backgrounds;
  std::map<WORD, XPtr<vlxls::ILSBoxLayout>> layouts;  // first-generation, by their number
  CTextStyle defaultText;
  CConvBuffer buffer;
  CPictureRun pictures{project};

  WORD Innermost() const { return openGroups.empty() ? 0 : openGroups.back(); }
  double Length(double stored) const { return stored * unit; }
  // A command that sets the property on the target.
  void Apply(XProperty* property, vlx::XObj* target) const;
  void Assign(const WCHAR* text, vlx::XObj* target) const;
  void AssignObject(vlx::XObj* value, vlx::XObj* target) const;
  // The same in master-page mode.
  void ApplyAsMaster(XProperty* property, vlx::XObj* target) const;
  void ChartDefault(XProperty* property, bool chartDesignToo) const;
  void ResetDefaultText();
  // The font of a font-table entry in the style, with the mask bits of face and character set.
  bool TakeFont(CTextStyle& style, DWORD number) const;
  // A drawing's picture in one record, while the header says a preview follows: the first such
  // picture is also the file's preview.
  void OfferPreview(const CRecord& record);
  // A background of the table, or none.
  const CBackground* Background(DWORD number);
};

}  // namespace ZTX
