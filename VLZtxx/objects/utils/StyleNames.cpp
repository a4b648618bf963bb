// Names of field schemas, design items and box levels, the kinds of design items and the project
// of an object. The caches live as long as the library; the texts handed out point into them.
#include <array>
#include <map>
#include <string>

#include "VLZtxx/properties/XPropIds.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "objects/utils/CIntersect.h"
#include "platform/CString.h"
#include "platform/ResModule.h"
#include "vlx/XData.h"
#include "vlx/XPtr.h"

namespace {

struct SchemaName {
  LONG schema;
  UINT longId, shortId;  // 0: no text
};
constexpr SchemaName kSchemaNames[] = {
    {efsGeneral, 7008, 7020}, {efsZipCode, 7009, 7021}, {efsZipCode4, 7010, 7022},   {efsPhone, 7011, 7023},
    {efsSSN, 7012, 7024},     {efsTitle, 7013, 7025},   {efsName, 7014, 7026},       {efsDate, 7015, 7027},
    {efsNumber, 7016, 7028},  {efsMoney, 7017, 7029},   {efsPercentage, 7018, 7030}, {efsPicture, 7019, 7031},
    {efsEMail, 7044, 0},
};

constexpr UINT kGroups = 7004, kAssistants = 7005, kLevel = 7006, kBoxes = 7007;

struct DesignItemName {
  EXProperty kind;
  const WCHAR* plural;
  const WCHAR* singular;
};
constexpr DesignItemName kDesignItemNames[] = {
    {XP_BOX, u"Box (or Stationary) Styles", u"Box (or Stationary) Style"},
    {XP_BOX_SHADOW, u"Box (or Stationary) Shadows", u"Box (or Stationary) Shadow"},
    {XP_LINE, u"Line (or Connector) Styles", u"Line (or Connector) Style"},
    {XP_LINE_SHADOW, u"Line (or Connector) Shadows", u"Line (or Connector) Shadow"},
    {XP_TEXT, u"Text Styles", u"Text Style"},
    {XP_TEXT_SHADOW, u"Text Shadows", u"Text Shadow"},
    {XP_IMAGE, u"", u""},
    {XP_BRANCH_LAYOUT, u"Branch Styles", u"Branch Style"},
    {XP_SPACING, u"Branch Spacings", u"Branch Spacing"},
    {XP_POS_LAYOUT, u"Position Layouts", u"Position Layout"},
    {XP_IMAGE_SHADOW, u"Picture Shadow", u"Picture Shadow"},
};

// A string-table text, loaded once.
const WCHAR* Text(UINT id) {
  static std::map<UINT, CString> cache;
  auto [at, added] = cache.try_emplace(id);
  if (added || at->second.IsEmpty()) AfxLoadString(id, at->second);
  return at->second.GetString();
}

}  // namespace

extern "C" {

const WCHAR* XGetFieldSchemaName(EFieldSchema schema, bool shortName) {
  for (const SchemaName& name : kSchemaNames) {
    const UINT id = shortName ? name.shortId : name.longId;
    if (name.schema == schema) return id ? Text(id) : u"";
  }
  return u"";
}

LONG XGetDesignItemPropIds(const EXProperty** ids, EXProperty kind) {
  static std::map<LONG, std::array<EXProperty, 2>> cache;
  const auto& kinds = cache.try_emplace(kind, std::array<EXProperty, 2>{XP_DESIGN_ITEM, kind}).first->second;
  if (ids) *ids = kinds.data();
  return 2;
}

const WCHAR* XGetDesignItemName(EXProperty kind, bool plural) {
  const EXProperty* kinds = nullptr;
  const LONG count = XGetDesignPropIds(&kinds, 0);
  XPtr<vlxPropSelector::CIntersect> selector(new vlxPropSelector::CIntersect(count, kinds));
  if (!selector->hasPropId(kind)) return u"";
  for (const DesignItemName& name : kDesignItemNames)
    if (name.kind == kind) return plural ? name.plural : name.singular;
  return u"";
}

const WCHAR* XGetBoxLevelName(LONG level) {
  if (level == -1) return Text(kGroups);
  if (level == 0) return Text(kAssistants);
  if (level < 0) return u"Invalid level";
  static std::map<LONG, CString> cache;
  auto [at, added] = cache.try_emplace(level);
  if (added) {
    const std::u16string digits(u"0123456789");
    std::u16string number;
    for (LONG rest = level; rest > 0; rest /= 10) number.insert(number.begin(), digits[rest % 10]);
    at->second = CString(std::u16string(Text(kLevel)) + number + u" " + Text(kBoxes));
  }
  return at->second.GetString();
}

XProject* XGetProject(vlx::XObj* object) {
  auto* data = dynamic_cast<XObject*>(object);
  return data ? data->GetProject() : nullptr;
}

}  // extern "C"
