#include "wizard/SheetPlacement.h"

#include <memory>

#include "platform/ByteIO.h"
#include "platform/ui/WinApp.h"

namespace {

constexpr const WCHAR* kEntry = u"WindowPlacement";
constexpr uint32_t kRecordLength = 44;
constexpr int32_t kShowNormal = 1;

}  // namespace

namespace SheetPlacement {

std::optional<CRect> Load(const CString& name) {
  CWinApp* app = AfxGetApp();
  BYTE* data = nullptr;
  UINT bytes = 0;
  if (!app || name.IsEmpty() || !app->GetProfileBinary(name, kEntry, &data, &bytes)) return std::nullopt;
  const std::unique_ptr<BYTE[]> held(data);
  CByteReader reader(data, bytes);
  uint32_t length = 0;
  int32_t skipped = 0, left = 0, top = 0, right = 0, bottom = 0;
  if (!reader.U32(length) || length != kRecordLength || bytes != kRecordLength) return std::nullopt;
  for (int i = 0; i < 6; ++i) reader.I32(skipped);
  reader.I32(left);
  reader.I32(top);
  reader.I32(right);
  reader.I32(bottom);
  if (!reader.Ok() || right <= left || bottom <= top) return std::nullopt;
  return CRect(left, top, right, bottom);
}

void Save(const CString& name, const CRect& place) {
  CWinApp* app = AfxGetApp();
  if (!app || name.IsEmpty()) return;
  CByteWriter writer;
  writer.U32(kRecordLength);
  writer.I32(0);
  writer.I32(kShowNormal);
  for (int i = 0; i < 4; ++i) writer.I32(-1);
  writer.I32(place.left);
  writer.I32(place.top);
  writer.I32(place.right);
  writer.I32(place.bottom);
  app->WriteProfileBinary(name, kEntry, writer.Data().data(), UINT(writer.Size()));
}

}  // namespace SheetPlacement
