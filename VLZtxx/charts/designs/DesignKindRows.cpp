#include "charts/designs/DesignKindRows.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CDateTimeStyle.h"
#include "VLZtxx/records/CIndexItemStyle.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "VLZtxx/records/CPictureImage.h"
#include "VLZtxx/records/CPosLayout.h"
#include "VLZtxx/records/CProfileItemStyle.h"
#include "VLZtxx/records/CReportStyle.h"
#include "charts/designs/OldPosLayouts.h"
#include "charts/formats/CPictureUrl.h"
#include "VLZtxx/records/CIndexStyle.h"
#include "VLZtxx/records/CProfileStyle.h"
#include "vlx/IPUPicture.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChReports.h"
#include "vlx/XProject.h"

namespace vlx {

namespace {

using Row = CDesignKindTable::Row;
constexpr DWORD kVersion6 = 0x600F2;

template <class Style>
Style& held(CDesignItem& item) {
  return dynamic_cast<Style&>(*item.Held());
}

// A reference read or undone: the ids name records of the class, -1 names none. An id that names
// nothing leaves the slot as it is.
bool objectOf(CDesignItem& item, LONG classId, const void* data, XPtr<XObj>& out) {
  LONG key = 0;
  if (!ReadStored(data, key)) return false;
  if (key == -1) return out = XPtr<XObj>(), true;
  XPtr<CDataUnknown> record = item.ProjectRecord(classId, key);
  out = XPtr<XObj>(static_cast<XObj*>(static_cast<XDataUnknown*>(record.get())));
  return record != nullptr;
}

XDataUnknown* dataOf(XObj* object) { return dynamic_cast<XDataUnknown*>(object); }

LONG keyOf(XObj* object) {
  auto* data = dynamic_cast<CDataUnknown*>(object);
  return data ? data->GetKey() : -1;
}

// Both sides, so that undo and redo can each clear a slot.
void recordSwap(CDesignItem& item, LONG id, XObj* before, XObj* after) {
  if (XDataFactory* factory = item.GetFactory())
    factory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(&item), id, dataOf(before),
                                                                 dataOf(after));
}

// --- Kind 11: the date and time format ---

enum : LONG { kDateTimeId = 195 };

void writeDateTime(CDesignItem& item, XAction* writer, DWORD) {
  auto& style = held<CDateTimeStyle>(item);
  if (!(style.members & CDateTimeStyle::M_DATE_TIME_FORMAT)) return;
  const std::u16string text = TextOf(style.dateTimeFormat);
  writer->VisitValue(kDateTimeId, text.c_str(), static_cast<LONG>(text.size()));
}

LONG readDateTime(CDesignItem& item, LONG id, const void* data, LONG length) {
  return id == kDateTimeId ? ChangeText(item, id, held<CDateTimeStyle>(item).dateTimeFormat, data, length) : 0;
}

void applyDateTime(CDesignItem& item, XProperty& given) {
  auto& style = dynamic_cast<CDateTimeStyle&>(given);
  if (!(style.members & CDateTimeStyle::M_DATE_TIME_FORMAT)) return;
  const std::u16string text = TextOf(style.dateTimeFormat);
  item.SetValueById(kDateTimeId, text.c_str(), static_cast<LONG>(text.size()));
}

// --- Kind 18: the position layout's flag word and its pair of doubles ---

enum : LONG { kPosFlagsId = 260, kPosPairId = 281 };
constexpr DWORD kStoredPosFlags = 0x1001E00;
struct PosFlag {
  LONG bit;
  DWORD flag;
};
constexpr PosFlag kPosFlags[] = {{CPosLayout::M_HIDDEN, CPosLayout::F_HIDDEN},
                                 {CPosLayout::M_PICTURE_HIDDEN, CPosLayout::F_PICTURE_HIDDEN},
                                 {CPosLayout::M_AUTO_WIDTH, CPosLayout::F_AUTO_WIDTH},
                                 {CPosLayout::M_AUTO_HEIGHT, CPosLayout::F_AUTO_HEIGHT},
                                 {CPosLayout::M_FIXED_SIZE, CPosLayout::F_FIXED_SIZE}};
constexpr LONG kPosFlagBits = CPosLayout::M_HIDDEN | CPosLayout::M_PICTURE_HIDDEN | CPosLayout::M_AUTO_WIDTH |
                              CPosLayout::M_AUTO_HEIGHT | CPosLayout::M_FIXED_SIZE;

void writePosLayout(CDesignItem& item, XAction* writer, DWORD version) {
  auto& style = held<CPosLayout>(item);
  if (style.members & kPosFlagBits) {
    const DWORD word = style.flags & kStoredPosFlags;
    writer->VisitValue(kPosFlagsId, &word, 0);
  }
  if (style.members & CPosLayout::M_MIN_SIZE) {
    const double pair[2] = {style.minSize.first, style.minSize.second};
    writer->VisitValue(kPosPairId, pair, 2);
  }
  WriteOldPosLayoutValues(item, writer, version);
}

LONG readPosLayout(CDesignItem& item, LONG id, const void* data, LONG length) {
  auto& style = held<CPosLayout>(item);
  if (id == kPosFlagsId) {
    DWORD word = 0;
    if (!ReadStored(data, word)) return 0;
    word &= kStoredPosFlags;
    const DWORD old = style.flags & kStoredPosFlags;
    if (word == old) return 0;
    item.RecordValue(id, &old, &word, 0, 0);
    style.flags = (style.flags & ~kStoredPosFlags) | word;
    return kValueChanged;
  }
  if (id == kOldLayoutId) return ReadOldPosLayout(item, data);
  if (id != kPosPairId || !data || length != 2) return 0;
  double next[2];
  std::memcpy(next, data, sizeof next);
  const double old[2] = {style.minSize.first, style.minSize.second};
  if (next[0] == old[0] && next[1] == old[1]) return 0;
  item.RecordValue(id, old, next, 2, 2);
  style.minSize = {next[0], next[1]};
  return kValueChanged;
}

void applyPosLayout(CDesignItem& item, XProperty& given) {
  auto& style = dynamic_cast<CPosLayout&>(given);
  if (style.members & kPosFlagBits) {
    DWORD word = held<CPosLayout>(item).flags;
    for (const PosFlag& f : kPosFlags)
      if (style.members & f.bit) word = (word & ~f.flag) | (style.flags & f.flag);
    item.SetValueById(kPosFlagsId, &word, 0);
  }
  if (style.members & CPosLayout::M_MIN_SIZE) {
    const double pair[2] = {style.minSize.first, style.minSize.second};
    item.SetValueById(kPosPairId, pair, 2);
  }
}

// --- Kind 29: a profile item's flags and its two image sources ---

enum : LONG { kMergeId = 532, kParamId = 548, kHideId = 640 };
// Where each source slot is written: as a picture, or as a field definition (or none).
struct Source {
  LONG bit;
  LONG pictureId;
  LONG fieldId;
  XPtr<XObj> CProfileItemStyle::*slot;
};
constexpr Source kSources[] = {{CProfileItemStyle::M_ICON_BEFORE, 580, 596, &CProfileItemStyle::iconBefore},
                               {CProfileItemStyle::M_ICON_AFTER, 612, 628, &CProfileItemStyle::iconAfter}};

bool isPicture(XObj* object) { return dynamic_cast<vlxpu::IPUPicture*>(object) != nullptr; }

LONG fieldIdOf(XObj* object) {
  XPtr<XChFieldDef> def(object);
  return def ? def->GetId() : -1;
}

void writeProfileItem(CDesignItem& item, XAction* writer, DWORD) {
  auto& style = held<CProfileItemStyle>(item);
  if (style.members & CProfileItemStyle::M_MERGE_COLUMNS) {
    const LONG merge = style.mergeColumns ? 1 : 0;
    writer->VisitValue(kMergeId, &merge, 0);
  }
  if (style.members & CProfileItemStyle::M_PARAM) writer->VisitValue(kParamId, &style.param, 0);
  if (style.members & CProfileItemStyle::M_HIDE_FIELD) {
    const BYTE hide = style.hideField ? 1 : 0;
    writer->VisitValue(kHideId, &hide, 0);
  }
  for (const Source& source : kSources) {
    if (!(style.members & source.bit)) continue;
    XObj* object = (style.*source.slot).get();
    const LONG key = isPicture(object) ? keyOf(object) : fieldIdOf(object);
    writer->VisitValue(isPicture(object) ? source.pictureId : source.fieldId, &key, 0);
  }
}

// A source that changes between a picture and a field definition is recorded under both ids,
// so that undo gives each id its own kind of object back.
LONG readSource(CDesignItem& item, const Source& source, LONG id, const void* data) {
  const bool asPicture = id == source.pictureId;
  XPtr<XObj> next;
  if (!objectOf(item, asPicture ? kPictureUrlClass : kFieldDefClass, data, next)) return 0;
  XPtr<XObj>& slot = held<CProfileItemStyle>(item).*source.slot;
  if (next == slot) return 0;
  const bool wasPicture = isPicture(slot.get());
  if (asPicture != wasPicture && slot) {
    item.RecordReference(wasPicture ? source.pictureId : source.fieldId, dynamic_cast<CDataUnknown*>(slot.get()), nullptr);
    recordSwap(item, id, nullptr, next.get());
  } else {
    recordSwap(item, id, slot.get(), next.get());
  }
  slot = next;
  return kValueChanged;
}

LONG readProfileItem(CDesignItem& item, LONG id, const void* data, LONG) {
  auto& style = held<CProfileItemStyle>(item);
  if (id == kMergeId) {
    LONG merge = 0;
    const LONG old = style.mergeColumns ? 1 : 0;
    if (!ReadStored(data, merge) || (merge = merge ? 1 : 0) == old) return 0;
    item.RecordValue(id, &old, &merge, 0, 0);
    style.mergeColumns = static_cast<BYTE>(merge);
    return kValueChanged;
  }
  if (id == kParamId) return ChangeStored(item, id, style.param, data);
  if (id == kHideId) return ChangeStored(item, id, style.hideField, data);
  for (const Source& source : kSources)
    if (id == source.pictureId || id == source.fieldId) return readSource(item, source, id, data);
  return 0;
}

// A picture of another project is replaced by this project's equal picture record.
LONG pictureKeyFor(CDesignItem& item, XObj* object) {
  auto* picture = dynamic_cast<CPictureUrl*>(object);
  if (!picture) return -1;
  if (picture->GetFactory() == item.GetFactory()) return picture->GetKey();
  XPtr<XPropT<CPictureImage>> payload(new XPropT<CPictureImage>());
  payload->members = CPictureImage::M_PICTURE;
  XVariant value;
  value.SetObject(payload.get());
  picture->GetValue(value);
  return item.FindInOwner(payload.get(), kPictureUrlClass, nullptr);
}

void applyProfileItem(CDesignItem& item, XProperty& given) {
  auto& style = dynamic_cast<CProfileItemStyle&>(given);
  if (style.members & CProfileItemStyle::M_MERGE_COLUMNS) {
    const LONG merge = style.mergeColumns ? 1 : 0;
    item.SetValueById(kMergeId, &merge, 0);
  }
  if (style.members & CProfileItemStyle::M_PARAM) item.SetValueById(kParamId, &style.param, 0);
  for (const Source& source : kSources) {
    if (!(style.members & source.bit)) continue;
    XObj* object = (style.*source.slot).get();
    const LONG key = isPicture(object) ? pictureKeyFor(item, object) : fieldIdOf(object);
    item.SetValueById(isPicture(object) ? source.pictureId : source.fieldId, &key, 0);
  }
  if (style.members & CProfileItemStyle::M_HIDE_FIELD) {
    const BYTE hide = style.hideField ? 1 : 0;
    item.SetValueById(kHideId, &hide, 0);
  }
}

// --- Kind 30: the profiles a profile style lists ---

enum : LONG { kProfilesId = 661 };

std::vector<int32_t> idsOf(const CProfileStyle& style) { return {style.profileIds.begin(), style.profileIds.end()}; }

void writeProfile(CDesignItem& item, XAction* writer, DWORD) {
  auto& style = held<CProfileStyle>(item);
  if (!(style.members & CProfileStyle::M_PROFILE_IDS)) return;
  const std::vector<int32_t> ids = idsOf(style);
  writer->VisitValue(kProfilesId, ids.data(), static_cast<LONG>(ids.size()));
}

// Ids that name no profile of the project are left out.
LONG readProfile(CDesignItem& item, LONG id, const void* data, LONG length) {
  if (id != kProfilesId || length < 0 || (length > 0 && !data)) return 0;
  auto& style = held<CProfileStyle>(item);
  std::vector<int32_t> next(static_cast<size_t>(length));
  if (length > 0) std::memcpy(next.data(), data, next.size() * sizeof(int32_t));
  const std::vector<int32_t> old = idsOf(style);
  if (next == old) return 0;
  static const int32_t kNoIds = 0;  // an empty list still has a side of its own
  item.RecordValue(id, old.empty() ? &kNoIds : old.data(), next.empty() ? &kNoIds : next.data(),
                   static_cast<LONG>(old.size()), length);
  style.profileIds.clear();
  XProject* project = item.Project();
  for (int32_t profileId : next) {
    XPtr<XChProfile> profile;
    if (project && project->GetProfile(profileId, &profile) && profile) style.profileIds.insert(profileId);
  }
  return kValueChanged;
}

void applyProfile(CDesignItem& item, XProperty& given) {
  auto& style = dynamic_cast<CProfileStyle&>(given);
  if (!(style.members & CProfileStyle::M_PROFILE_IDS)) return;
  const std::vector<int32_t> ids = idsOf(style);
  item.SetValueById(kProfilesId, ids.data(), static_cast<LONG>(ids.size()));
}

// --- Kind 51: the two box-content layouts of a position ---

struct Layout {
  LONG bit;
  LONG id;
  XPtr<XObj> CL6PosStyle::*slot;
};
constexpr Layout kLayouts[] = {{CL6PosStyle::M_LAYOUT, 474, &CL6PosStyle::layout},
                               {CL6PosStyle::M_LAYOUT2, 490, &CL6PosStyle::layout2}};

void writeLayouts(CDesignItem& item, XAction* writer, DWORD) {
  auto& style = held<CL6PosStyle>(item);
  for (const Layout& layout : kLayouts) {
    if (!(style.members & layout.bit)) continue;
    const LONG key = keyOf((style.*layout.slot).get());
    writer->VisitValue(layout.id, &key, 0);
  }
}

// Files before the second-generation layouts cannot hold them.
void writeLayoutRefs(CDesignItem& item, XAction* writer, DWORD version) {
  if (version < kVersion6) return;
  auto& style = held<CL6PosStyle>(item);
  for (const Layout& layout : kLayouts)
    if (XObj* root = (style.*layout.slot).get()) writer->VisitRef(root);
}

LONG readLayouts(CDesignItem& item, LONG id, const void* data, LONG) {
  for (const Layout& layout : kLayouts) {
    XPtr<XObj> next;
    if (id != layout.id || !objectOf(item, kLayoutRootClass, data, next)) continue;
    XPtr<XObj>& slot = held<CL6PosStyle>(item).*layout.slot;
    if (next == slot) return 0;
    recordSwap(item, id, slot.get(), next.get());
    slot = next;
    return kValueChanged;
  }
  return 0;
}

// Each layout as the project's shared record equal to it.
void applyLayouts(CDesignItem& item, XProperty& given) {
  auto& style = dynamic_cast<CL6PosStyle&>(given);
  for (const Layout& layout : kLayouts) {
    if (!(style.members & layout.bit)) continue;
    const LONG key = style.*layout.slot ? item.RecordKeyFor(given, kLayoutRootClass, layout.bit) : -1;
    item.SetValueById(layout.id, &key, 0);
  }
}

// --- The background records of the kinds that keep two ---

template <class Style, CBackground Style::*Group>
CBackground* groupOf(XProperty& property) {
  return &(dynamic_cast<Style&>(property).*Group);
}

Row withBackgrounds(CBackground* (*first)(XProperty&), CBackground* (*second)(XProperty&), LONG editable) {
  Row row{{{58, kBckFmtClass, 0, first}, {74, kBckFmtClass, 0, second}}};
  row.refIdsStored = false;
  row.editable = editable;
  return row;
}

}  // namespace

std::u16string TextOf(const XVariant& value) { return value.Tag() == XVariant::kText ? value.GetText() : u""; }

// An undo record of an empty text comes without characters.
LONG ChangeText(CDesignItem& item, LONG id, XVariant& field, const void* data, LONG length) {
  if (length < 0 || (!data && length > 0)) return 0;
  const auto* chars = static_cast<const char16_t*>(data);
  const std::u16string next = !chars ? std::u16string()
                              : length > 0 ? std::u16string(chars, static_cast<size_t>(length))
                                           : std::u16string(chars);
  const std::u16string old = TextOf(field);
  if (next == old) return 0;
  item.RecordValue(id, old.c_str(), next.c_str(), static_cast<LONG>(old.size()), static_cast<LONG>(next.size()));
  field.SetString(next.c_str());
  return kValueChanged;
}

void AddDesignKindRows(std::map<LONG, Row>& rows) {
  rows[XP_DATE_TIME] = Row{{}, writeDateTime, readDateTime, applyDateTime};
  rows[XP_POS_LAYOUT] = Row{{}, writePosLayout, readPosLayout, applyPosLayout};
  rows[XP_POS_LAYOUT].writeRefs = WriteOldPosLayoutRefs;
  rows[XP_PROFILE] = Row{{}, writeProfile, readProfile, applyProfile};
  Row layouts{{}, writeLayouts, readLayouts, applyLayouts};
  layouts.writeRefs = writeLayoutRefs;
  rows[XP_L6_POS] = layouts;

  // A profile item's edits reach its sources and its hide flag only.
  constexpr LONG kProfileItemEdits = 0xE0;
  Row profileItem = withBackgrounds(groupOf<CProfileItemStyle, &CProfileItemStyle::labelFill>,
                                    groupOf<CProfileItemStyle, &CProfileItemStyle::valueFill>, kProfileItemEdits);
  profileItem.writeInline = writeProfileItem;
  profileItem.readInline = readProfileItem;
  profileItem.applyInline = applyProfileItem;
  rows[XP_PROFILE_ITEM] = profileItem;
  rows[XP_REPORT] = withBackgrounds(groupOf<CReportStyle, &CReportStyle::oddFill>, groupOf<CReportStyle, &CReportStyle::evenFill>, 0);
  rows[XP_INDEX_ITEM] =
      withBackgrounds(groupOf<CIndexItemStyle, &CIndexItemStyle::fill1>, groupOf<CIndexItemStyle, &CIndexItemStyle::fill2>, 0);
  rows[XP_INDEX] = withBackgrounds(groupOf<CIndexStyle, &CIndexStyle::oddFill>, groupOf<CIndexStyle, &CIndexStyle::evenFill>, 0);
}

}  // namespace vlx
