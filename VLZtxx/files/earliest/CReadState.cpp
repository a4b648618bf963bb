#include "files/earliest/CReadState.h"

#include "VLZtxx/ChartUtils.h"
#include "files/ZTXHeader.h"
#include "files/ZTXPreview.h"
#include "vlx/XCommand.h"
#include "vlx/XProperty.h"

namespace ZTX {
namespace {

constexpr LONG kMasterMode = 2;

}  // namespace

void NeedsFixedSize(const CRecord& record) {
  if (record.length < 2 || Word(record, 0) > record.length) Damaged();
}

void NeedsLength(const CRecord& record, size_t length) {
  if (record.length < length) Damaged();
}

WORD Word(const CRecord& record, size_t offset) {
  NeedsLength(record, offset + 2);
  return static_cast<WORD>(record.body[offset] | record.body[offset + 1] << 8);
}

DWORD Dword(const CRecord& record, size_t offset) {
  return Word(record, offset) | static_cast<DWORD>(Word(record, offset + 2)) << 16;
}

int16_t Short(const CRecord& record, size_t offset) { return static_cast<int16_t>(Word(record, offset)); }

int32_t Long(const CRecord& record, size_t offset) { return static_cast<int32_t>(Dword(record, offset)); }

COLORREF Colour(const CRecord& record, size_t offset) {
  NeedsLength(record, offset + 3);
  const BYTE* at = record.body + offset;
  return at[0] | at[2] << 8 | at[1] << 16;
}

std::string Text(const CRecord& record) {
  size_t length = 0;
  while (length < record.length && record.body[length] != 0) ++length;
  return std::string(reinterpret_cast<const char*>(record.body), length);
}

CReadState::CReadState(XProject* target, XChSubChart* current) : project(target), subChart(current) {
  if (subChart) subChart->GetChart(&chart);
  savedMode = project->GetMode();
  ResetDefaultText();
}

void CReadState::Apply(XProperty* property, vlx::XObj* target) const {
  if (target) project->ExecuteCommand(XCommand(static_cast<vlx::XObj*>(property), target));
}

void CReadState::Assign(const WCHAR* text, vlx::XObj* target) const {
  if (target) project->ExecuteCommand(XCommand(text, target));
}

void CReadState::AssignObject(vlx::XObj* value, vlx::XObj* target) const {
  if (target) project->ExecuteCommand(XCommand(kAssignCode, value, target));
}

void CReadState::ApplyAsMaster(XProperty* property, vlx::XObj* target) const {
  project->SetMode(kMasterMode);
  Apply(property, target);
  project->SetMode(savedMode);
}

void CReadState::ChartDefault(XProperty* property, bool chartDesignToo) const {
  if (chart) vlxutils::SetChartDefault(chart.get(), property, chartDesignToo);
}

void CReadState::ResetDefaultText() {
  defaultText = CTextStyle(0x3FF);
  defaultText.SetFaceName(u"Arial");
  defaultText.font.lfHeight = -12;
  defaultText.font.lfWeight = 400;
  defaultText.align = 6;
}

bool CReadState::TakeFont(CTextStyle& style, DWORD number) const {
  const auto found = fonts.find(static_cast<WORD>(number));
  if (number > 0xFFFF || found == fonts.end()) return false;
  style.SetFaceName(found->second.face);
  style.font.lfCharSet = found->second.charSet;
  style.members |= CTextStyle::M_FACE_NAME | CTextStyle::M_CHAR_SET;
  return true;
}

void CReadState::OfferPreview(const CRecord& record) {
  if ((headerFlags & kFlagPreview) && info.preview.bytes.empty()) TakePreview(record, info.preview);
}

const CBackground* CReadState::Background(DWORD number) {
  const auto found = backgrounds.find(number);
  return found == backgrounds.end() ? nullptr : &found->second.Get(project);
}

}  // namespace ZTX
