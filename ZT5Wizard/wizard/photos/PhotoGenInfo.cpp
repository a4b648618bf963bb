#include <string>

#include "ZT5Wizard/PhotoManager.h"
#include "platform/ByteIO.h"
#include "platform/CodePage.h"

namespace PhotoManager {

namespace {

constexpr size_t kHeaderBytes = 9, kSizeBytes = 51, kRecordBytes = 20, kRecordNeeds = 24;
constexpr size_t kOldRecordBytes = 24, kOldSizeBytes = 40;
constexpr LONG kSizeMembers = CZtImageStyle::M_SIZE | CZtImageStyle::M_KEEP_ASPECT_RATIO | CZtImageStyle::M_ALIGN;
constexpr DWORD kOldUnlocked = 0x100, kOldScaled = 0x200;

void ReadSize(CByteReader& in, CZtImageStyle& size) {
  uint8_t mode = 0, lock = 0, align = 0;
  in.U8(mode);
  in.F64(size.scale.first);
  in.F64(size.scale.second);
  in.F64(size.rect.left);
  in.F64(size.rect.top);
  in.F64(size.rect.right);
  in.F64(size.rect.bottom);
  in.U8(lock);
  in.U8(align);
  size.sizeMode = mode;
  size.keepAspectRatio = lock != 0;
  size.align = align;
  size.members = kSizeMembers;
}

void WriteSize(CByteWriter& out, const CZtImageStyle& size) {
  out.U8(uint8_t(size.sizeMode));
  out.F64(size.scale.first);
  out.F64(size.scale.second);
  out.F64(size.rect.left);
  out.F64(size.rect.top);
  out.F64(size.rect.right);
  out.F64(size.rect.bottom);
  out.U8(size.keepAspectRatio ? 1 : 0);
  out.U8(size.align);
}

// One record of the entry: its length counts itself, the location's UTF-16 units fill the rest.
bool ReadRule(CByteReader& in, CPhotoGenInfo7& rule) {
  const size_t start = in.Position();
  uint32_t length = 0;
  int32_t photo = 0, generation = 0, fileType = 0;
  uint8_t nameTemplate = 0, target = 0, store = 0;
  if (in.Remaining() < kRecordNeeds || !in.U32(length) || length < kRecordBytes || length > in.Remaining() + 4)
    return false;
  in.I32(photo);
  in.I32(generation);
  in.I32(fileType);
  in.U8(nameTemplate);
  in.U8(target);
  in.U8(store);
  in.Skip(1);
  std::u16string location((length - kRecordBytes) / 2, u'\0');
  for (char16_t& unit : location) {
    uint16_t value = 0;
    in.U16(value);
    unit = char16_t(value);
  }
  in.Skip(start + length - in.Position());
  rule.photoFieldId = photo;
  rule.generationFieldId = generation;
  rule.fileType = fileType;
  rule.nameTemplate = nameTemplate;
  rule.targetType = target;
  rule.storeType = store;
  rule.location = CString(std::u16string_view(location));
  return in.Ok();
}

// The older record: 32-bit fields, the target and store types in one, the location in ANSI.
bool ReadOldRule(CByteReader& in, CPhotoGenInfo7& rule) {
  uint32_t length = 0, kinds = 0;
  int32_t photo = 0, generation = 0, fileType = 0, nameTemplate = 0;
  if (in.Remaining() < kOldRecordBytes || !in.U32(length) || length < kOldRecordBytes || length > in.Remaining() + 4)
    return false;
  in.I32(photo);
  in.I32(generation);
  in.I32(fileType);
  in.I32(nameTemplate);
  in.U32(kinds);
  std::string text(length - kOldRecordBytes, '\0');
  in.Bytes(text.data(), text.size());
  rule.photoFieldId = photo;
  rule.generationFieldId = generation;
  rule.fileType = fileType;
  rule.nameTemplate = BYTE(nameTemplate);
  rule.targetType = BYTE(kinds & 0xFFFF);
  rule.storeType = BYTE(kinds >> 16);
  rule.location.Empty();
  MultiByteToWide(text, GetAnsiCodePage(), rule.location);
  return in.Ok();
}

void Keep(CPhotoGenInfoMap& rules, std::unique_ptr<CPhotoGenInfo7> rule) {
  const LONG id = rule->photoFieldId;
  rules[id] = std::move(rule);
}

}  // namespace

const WCHAR* PhotoFileExtension(int fileType) {
  static constexpr const WCHAR* kExtensions[kPhotoFileTypeCount] = {
      u".bmp", u".dib", u".gif", u".emf", u".jpg", u".jpeg", u".pcx", u".png", u".ico", u".tga", u".wmf", u".tif", u".tiff"};
  return kExtensions[fileType >= 0 && fileType < kPhotoFileTypeCount ? fileType : 0];
}

CZtImageStyle DefaultPhotoSize() {
  CZtImageStyle size(kSizeMembers);
  size.sizeMode = 1;
  size.scale = {100.0, 100.0};
  size.rect = {0.0, 0.0, 20.0 / 72.0, 25.0 / 72.0};
  size.keepAspectRatio = 1;
  size.align = 0x1E;
  return size;
}

bool ReadPhotoInfo(const BYTE* data, size_t length, CStoredPhotoInfo& info) {
  if (!data || length < kHeaderBytes) return false;
  CByteReader in(data, length);
  uint32_t count = 0, level = 0;
  in.Skip(1);
  in.U32(count);
  in.U32(level);
  info.level = level;
  CPhotoGenInfoMap rules;
  for (uint32_t read = 0; read < count && in.Remaining() > 0; ++read) {
    auto rule = std::make_unique<CPhotoGenInfo7>();
    if (!ReadRule(in, *rule)) return false;
    Keep(rules, std::move(rule));
  }
  if (in.Remaining() != kSizeBytes) return false;
  ReadSize(in, info.size);
  info.rules = std::move(rules);
  return true;
}

std::vector<BYTE> WritePhotoInfo(const CStoredPhotoInfo& info) {
  CByteWriter out;
  out.U8(1);
  out.U32(uint32_t(info.rules.size()));
  out.U32(info.level);
  for (const auto& [id, rule] : info.rules) {
    const std::u16string& location = rule->location.str();
    out.U32(uint32_t(kRecordBytes + 2 * location.size()));
    out.I32(rule->photoFieldId);
    out.I32(rule->generationFieldId);
    out.I32(rule->fileType);
    out.U8(rule->nameTemplate);
    out.U8(rule->targetType);
    out.U8(rule->storeType);
    out.U8(0);
    for (char16_t unit : location) out.U16(unit);
  }
  WriteSize(out, info.size);
  return out.Data();
}

bool ReadOldPhotoSize(const BYTE* data, size_t length, CZtImageStyle& size) {
  if (!data || length != kOldSizeBytes) return false;
  CByteReader in(data, length);
  uint32_t flags = 0;
  double first = 0.0, second = 0.0;
  in.Skip(4);
  in.U32(flags);
  in.F64(first);
  in.F64(second);
  size.align = BYTE(flags & 0xFF);
  size.keepAspectRatio = (flags & kOldUnlocked) == 0;
  if (flags & kOldScaled) {
    size.sizeMode = 1;
    size.scale = {first, second};
  } else {
    size.sizeMode = 0;
    size.rect = {0.0, 0.0, first, second};
  }
  return true;
}

bool ReadOldPhotoInfo(const BYTE* data, size_t length, CStoredPhotoInfo& info) {
  if (!data || length < kOldRecordBytes) return false;
  CByteReader in(data, length);
  uint32_t level = 0;
  in.Skip(4);
  in.U32(level);
  info.level = level;
  while (in.Remaining() > 0) {
    auto rule = std::make_unique<CPhotoGenInfo7>();
    if (!ReadOldRule(in, *rule)) return false;
    Keep(info.rules, std::move(rule));
  }
  return true;
}

}  // namespace PhotoManager
