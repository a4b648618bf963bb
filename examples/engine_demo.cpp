// Shows what the engine does so far: tagged values and typed properties of several kinds,
// merged and compared under their set-field masks.
#include <cstdio>
#include <string>

#include "VLZtxx/properties/XPropAuto.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "VLZtxx/records/CTextStyle.h"
#include "platform/CString.h"
#include "vlx/XVariant.h"

namespace {

std::string describe(const XVariant& v) {
  switch (v.Tag()) {
    case XVariant::kText: return "text \"" + ToUtf8(v.GetText()) + "\"" + (v.IsTextInline() ? " (inline)" : " (heap)");
    case XVariant::kLong: return "32-bit " + std::to_string(v.GetLong());
    case XVariant::kMoney: return "money " + std::to_string(v.GetMoney() / 10000.0);
    case XVariant::kNumber: return "number " + std::to_string(v.GetDouble());
    case XVariant::kDate: return "date " + std::to_string(v.GetDouble());
    case XVariant::kBytes: return "byte block of " + std::to_string(v.GetLength());
    default: return "tag " + std::to_string(v.Tag());
  }
}

template <class Style>
XPtr<XPropT<Style>> create(EXProperty kind) {
  XPtr<XProperty> property;
  if (!XCreateProp(&property, kind)) return nullptr;
  return XPtr<XPropT<Style>>(dynamic_cast<XPropT<Style>*>(property.get()));
}

void showText(const char* title, const XPropT<CTextStyle>& text) {
  std::printf("%s: kind %d, mask 0x%03X, face \"%s\", height %d, colour 0x%06X\n", title, text.GetPropId(),
              static_cast<unsigned>(text.GetMembers()), ToUtf8(FixedTextView(text.font.lfFaceName)).c_str(),
              text.font.lfHeight, static_cast<unsigned>(text.color));
}

}  // namespace

int main() {
  std::puts("Tagged values:");
  XVariant values[5];
  values[0].SetString(u"Manager");
  values[1].SetString(u"Head of Research and Development");
  values[2].SetTag5(42);
  values[3].SetMoney(static_cast<LONGLONG>(12345678));
  values[4].Reset(XVariant::kDate);
  values[4].SetDouble(46006.5);
  for (const XVariant& v : values) std::printf("  %s\n", describe(v).c_str());

  std::puts("Properties:");
  auto box = create<CBoxStyle>(XP_BOX);
  box->shape = SHAPE_ROUND_RECTANGLE;
  box->lineColor = 0x00804020;
  box->SetMembers(CBoxStyle::M_SHAPE | CBoxStyle::M_LINE_COLOR);
  std::printf("  box: kind %d, mask 0x%02X, shape %d\n", box->GetPropId(), static_cast<unsigned>(box->GetMembers()), box->shape);

  auto title = create<CTextStyle>(XP_TEXT);
  title->SetFaceName(u"Arial");
  title->font.lfHeight = -12;
  title->SetMembers(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT);
  auto body = create<CTextStyle>(XP_LABEL_TEXT);
  body->SetFaceName(u"Arial");
  body->font.lfHeight = -10;
  body->color = 0x000000FF;
  body->SetMembers(CTextStyle::M_FACE_NAME | CTextStyle::M_HEIGHT | CTextStyle::M_COLOR);
  showText("  title text", *title);
  showText("  label text", *body);

  XPtr<XProperty> common;
  title->Duplicate(&common);
  common->Intersect(*body);
  std::printf("  intersection keeps the equal fields: mask 0x%03X\n", static_cast<unsigned>(common->GetMembers()));
  title->CompleteFrom(*body, 0);
  showText("  title completed from label", *title);
  std::printf("  title equals label: %s\n", title->IsEqual(*body) ? "yes" : "no");

  XPtr<XProperty> refused;
  std::printf("  kind 40 can be created: %s\n", XCreateProp(&refused, static_cast<EXProperty>(40)) ? "yes" : "no");
  return 0;
}
