// The property factory: one creator per kind, fixed when the library is loaded.
#include <array>
#include <new>

#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CLineStyle.h"
#include "VLZtxx/records/CShadowStyle.h"
#include "VLZtxx/records/CTextStyle.h"

namespace {

using XPropCreator = XProperty* (*)();
constexpr size_t kKindCount = 57;

template <class Style, EXProperty N>
XProperty* CreateProp() {
  return new (std::nothrow) CPropT<Style, N>;
}

template <class Style, EXProperty... Kinds>
constexpr void Enter(std::array<XPropCreator, kKindCount>& table) {
  ((table[Kinds] = &CreateProp<Style, Kinds>), ...);
}

// Kinds whose record classes are not part of the library yet keep an empty entry, and
// XCreateProp refuses them as it refuses kind 40.
constexpr std::array<XPropCreator, kKindCount> MakeFactory() {
  std::array<XPropCreator, kKindCount> table{};
  Enter<CBoxStyle, XP_BOX>(table);
  Enter<CShadowStyle, XP_BOX_SHADOW, XP_LINE_SHADOW, XP_TEXT_SHADOW, XP_IMAGE_SHADOW, XP_LABEL_SHADOW>(table);
  Enter<CLineStyle, XP_LINE, XP_LS_ITEM_LINE1, XP_LS_ITEM_LINE2>(table);
  Enter<CTextStyle, XP_TEXT, XP_LABEL_TEXT, XP_REPORT_TEXT1, XP_REPORT_TEXT2, XP_REPORT_TEXT3, XP_REPORT_TEXT4>(table);
  return table;
}

// Constant-initialised: complete before any code of the library runs.
constinit const std::array<XPropCreator, kKindCount> g_propFactory = MakeFactory();

}  // namespace

extern "C" bool XCreateProp(XProperty** out, EXProperty kind) {
  const auto index = static_cast<uint32_t>(kind);
  XPropCreator create = index < kKindCount ? g_propFactory[index] : nullptr;
  XPtr<XProperty> created(create ? create() : nullptr);
  XObjCopyRef(created ? created->QueryProperty() : nullptr, out);
  return created != nullptr;
}
