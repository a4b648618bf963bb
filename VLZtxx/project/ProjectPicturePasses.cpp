// The picture passes over every data object of the project: embedding the files and addresses,
// and collecting the images in use.
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "VLZtxx/ClassIds.h"
#include "VLZtxx/properties/XPropT.h"
#include "VLZtxx/records/CBoxStyle.h"
#include "charts/formats/CPictureUrl.h"
#include "charts/formats/CZtImgFilter.h"
#include "charts/formats/CDataCacher.h"
#include "project/CProject.h"
#include "project/CProjectPictures.h"
#include "vlx/IPUImageProvider.h"
#include "vlx/XChDrawing.h"
#include "vlx/XChFieldDef.h"

namespace vlx {

namespace {

class CEmbedPictureAction : public XDataAction, public XRecache {
public:
  CEmbedPictureAction(vlxpu::IPUPicture& store, vlxpu::IPUImageProvider* images) : m_store(store), m_images(images) {}

  void Apply(XDataUnknown* object) override {
    if (auto* data = dynamic_cast<CDataUnknown*>(object)) data->Recache(this);
  }

  XDataUnknown* Recache(XDataUnknown* record) override {
    auto* picture = record && record->GetClassId() == kPictureUrlClass ? dynamic_cast<CPictureUrl*>(record) : nullptr;
    if (!picture || (picture->GetKind() != CPictureUrl::kFile && picture->GetKind() != CPictureUrl::kUrl)) return record;
    if (const auto found = m_replaced.find(record); found != m_replaced.end()) return found->second.second.get();
    XPtr<XDataUnknown> replacement(embedded(*picture));
    m_replaced.emplace(record, std::pair(XPtr<XDataUnknown>(record), replacement));
    return replacement.get();
  }

  std::vector<CString> TakeMissed() { return std::move(m_missed); }

private:
  // The stored copy of the picture's bytes; the picture itself, noted, when they are not there.
  XDataUnknown* embedded(CPictureUrl& picture) {
    std::vector<BYTE> bytes;
    LONG format = 0;
    IZtImage* image = m_images ? picture.GetImage() : nullptr;
    XPtr<vlxpu::IPUPicture> made;
    if (image && m_images->GetImageBytes(image, bytes, format) && !bytes.empty() &&
        bytes.size() <= size_t(std::numeric_limits<LONG>::max()))
      m_store.FromBytes(&made, format, static_cast<LONG>(bytes.size()), bytes.data(), u"");
    auto* record = dynamic_cast<XDataUnknown*>(made.get());
    if (record) return record;
    m_missed.emplace_back(std::u16string_view(picture.GetText()));
    return &picture;
  }

  vlxpu::IPUPicture& m_store;
  vlxpu::IPUImageProvider* m_images;
  std::map<XDataUnknown*, std::pair<XPtr<XDataUnknown>, XPtr<XDataUnknown>>> m_replaced;
  std::vector<CString> m_missed;
};

// Adds the images of the pictures a mode asks for.
class CPicturesInUse : public XDataAction {
public:
  enum EMode : LONG { kAll = 0, kFieldValues = 1, kTextures = 2, kPictureFills = 3 };

  CPicturesInUse(CZtImgFilter& filter, LONG mode, LONG fieldId) : m_filter(filter), m_mode(mode), m_fieldId(fieldId) {}

  void Apply(XDataUnknown* object) override {
    switch (object ? object->GetClassId() : 0) {
      case kBckFmtClass: return fill(object);
      case kDrawingClass: return drawing(object);
      case kFieldValueClass: return value(object);
      default: return;
    }
  }

private:
  bool wants(EMode mode) const { return m_mode == kAll || m_mode == mode; }

  void add(vlxpu::IPUPicture* picture) {
    if (picture) m_filter.Add(picture->GetImage());
  }

  void fill(XDataUnknown* record) {
    XPtr<XPropT<CBoxStyle>> box(new XPropT<CBoxStyle>());
    box->members = CBoxStyle::M_BACKGROUND;
    XVariant value;
    value.SetObject(box.get());
    auto* object = dynamic_cast<XObject*>(record);
    if (!object || !object->GetValue(&value) || !(box->members & CBoxStyle::M_BACKGROUND)) return;
    const int32_t style = box->background.style;
    if ((style == CBackground::STYLE_TEXTURE && wants(kTextures)) || (style == CBackground::STYLE_PICTURE && wants(kPictureFills)))
      add(box->background.picture.get());
  }

  void drawing(XDataUnknown* object) {
    XPtr<XChDrawing> drawing(static_cast<XObj*>(object));
    XPtr<vlxpu::IPUPicture> picture;
    if (wants(kPictureFills) && drawing && drawing->GetPicture(&picture)) add(picture.get());
  }

  void value(XDataUnknown* object) {
    auto* value = dynamic_cast<XChFieldVal*>(object);
    if (!wants(kFieldValues) || !value || value->GetType() != eftPicture || !ofAskedField(*value)) return;
    XVariant held;
    auto* data = dynamic_cast<XObject*>(object);
    if (data && data->GetValue(&held) && held.Tag() == XVariant::kObject) add(dynamic_cast<vlxpu::IPUPicture*>(held.GetObject()));
  }

  bool ofAskedField(XChFieldVal& value) const {
    if (m_mode == kAll || m_fieldId == -1) return true;
    XPtr<XChFieldDef> field;
    return value.GetFieldDef(&field) && field && field->GetId() == m_fieldId;
  }

  CZtImgFilter& m_filter;
  const LONG m_mode;
  const LONG m_fieldId;
};

}  // namespace

std::vector<CString> CProjectPictures::EmbedAll() {
  XPtr<vlxpu::IPUPicture> store;
  if (!GetStore(&store)) return {};
  // The swapped references are not undo records, so neither are the records made for them.
  const bool quiet = m_project.SetQuietFlag(true);
  CEmbedPictureAction action(*store, m_cacher.Provider());
  m_project.forAllData(&action);
  m_project.SetQuietFlag(quiet);
  return action.TakeMissed();
}

IZtImgFilter* CProjectPictures::CollectInUse(LONG mode, LONG fieldId) {
  auto* filter = new CZtImgFilter(m_cacher.Handle());
  CPicturesInUse action(*filter, mode, fieldId);
  m_project.forAllData(&action);
  return filter;
}

}  // namespace vlx
