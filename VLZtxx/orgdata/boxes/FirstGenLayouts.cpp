#include "orgdata/boxes/FirstGenLayouts.h"

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/records/CL6PosStyle.h"
#include "objects/core/CDataFactory.h"
#include "objects/core/CDataUnknown.h"
#include "objects/records/CL5PosStyle.h"
#include "orgdata/boxes/XLayoutDesignMode.h"
#include "vlx/ILSBoxLayout.h"
#include "vlx/XBacking.h"
#include "vlx/XChPosition.h"
#include "vlx/XIFHolder.h"

namespace vlx {

namespace {

CDataUnknown* projectOf(CDataUnknown& object) {
  XDataFactory* factory = object.GetFactory();
  return factory ? dynamic_cast<CDataUnknown*>(factory->GetProjectObject()) : nullptr;
}

CDataFactory* factoryOf(CDataUnknown& object) { return dynamic_cast<CDataFactory*>(object.GetFactory()); }

}  // namespace

XBacking* LayoutConverter(CDataUnknown& object) {
  XDataFactory* factory = object.GetFactory();
  XIFHolder* host = factory ? factory->GetIFHolder() : nullptr;
  return host ? host->getBacking() : nullptr;
}

XPtr<vlxls::ILSBoxLayout> OldLayoutFrom(CDataUnknown& object, XObj* root) {
  XBacking* converter = LayoutConverter(object);
  auto* from = dynamic_cast<vlxl6::ILSBoxLayout*>(root);
  CDataUnknown* project = projectOf(object);
  XPtr<XDataUnknown> pattern;
  if (!converter || !from || !project || !project->GetSubObject(kBoxLayoutClass, 0, &pattern)) return {};
  XPtr<vlxls::ILSBoxLayout> source(pattern.get());
  XPtr<XObj> copy;
  if (source) source->Duplicate(&copy);
  XPtr<vlxls::ILSBoxLayout> old(copy.get());
  if (!old || !converter->ConvertBoxLayout(old.get(), from, false)) return {};
  return old;
}

LONG OldLayoutIdFor(CDataUnknown& object, XObj* root, XAction* writer) {
  auto* data = dynamic_cast<CDataUnknown*>(root);
  if (!data || !writer) return -1;
  LONG id = -1;
  if (writer->GetOldLayout(data->GetKey(), id)) return id;
  XPtr<vlxls::ILSBoxLayout> old = OldLayoutFrom(object, root);
  XPtr<XProperty> property;
  if (!old || !XCreateProp(&property, XP_L5_POS)) return -1;
  auto& style = dynamic_cast<CL5PosStyle&>(*property);
  style.layout = XPtr<XObj>(static_cast<XObj*>(old.get()));
  style.members = CL5PosStyle::M_LAYOUT;
  id = object.FindInOwner(property.get(), kBoxLayoutClass, nullptr);
  if (id != -1) writer->NoteOldLayout(data->GetKey(), id);
  return id;
}

XPtr<CDataUnknown> RootFromOldLayout(CDataUnknown& object, XObj* old) {
  XBacking* converter = LayoutConverter(object);
  auto* from = dynamic_cast<vlxls::ILSBoxLayout*>(old);
  CDataFactory* factory = factoryOf(object);
  if (!converter || !from || !factory) return {};
  XPtr<XDataUnknown> made;
  made.Attach(factory->NewCachedRecord(kLayoutRootClass));
  XPtr<vlxl6::ILSBoxLayout> root(made.get());
  if (!root) return {};
  // The converter fills the new root from its templates, which only a root in design mode offers.
  if (auto* designed = dynamic_cast<XLayoutDesignMode*>(root.get())) designed->SetDesignMode(true);
  const bool converted = converter->ConvertBoxLayout(from, root.get(), true);
  root->EndDesign();
  if (!converted) return {};
  return XPtr<CDataUnknown>(dynamic_cast<CDataUnknown*>(made.get()));
}

bool BoxLayoutOf(XChPosition& box, CDataUnknown& object, vlxls::ILSBoxLayout** out, int mode) {
  CL6PosStyle style(CL6PosStyle::M_LAYOUT);
  XPtr<vlxls::ILSBoxLayout> old;
  if (box.GetL6PosStyle(style, mode) && (style.members & CL6PosStyle::M_LAYOUT))
    old = OldLayoutFrom(object, style.layout.get());
  if (!old) return XNoInterface(out);
  return XObjCopyRef(old.get(), out);
}

}  // namespace vlx
