#pragma once
// The photo manager's model: the rules by picture field, their depth, the pictures' frame and
// scaling, and the images found for the persons' picture fields.
#include <map>

#include "VLZtxx/properties/XPropAuto.h"
#include "ZT5Wizard/PhotoManager.h"
#include "vlx/XChart.h"
#include "vlx/XPtr.h"
#include "vlx/XProject.h"

class XChFieldDef;

class IZtImage;
class IZtImgMgr;
class XChField;
class XChRecord;

namespace PhotoManager {

class CPhotoList;

class ZT5WIZARD_API CPhotoMgr {
public:
  struct CPhotoImage {
    IZtImage* image = nullptr;  // the image manager's
    bool link = false;
  };
  using CPhotoSizeProp = XPropAuto<CPropT<CZtImageStyle, XP_IMAGE>>;

  explicit CPhotoMgr(XChart* chart);
  virtual ~CPhotoMgr();
  // The manager owns its rules and its image manager: it is not copied.
  CPhotoMgr(const CPhotoMgr&) = delete;
  CPhotoMgr& operator=(const CPhotoMgr&) = delete;

  void SetPhotoList(CPhotoList* list) { m_photoList = list; }
  CPhotoList* GetPhotoList() const { return m_photoList; }
  IZtImgMgr* GetZtImgMgr() const { return m_imgMgr; }
  CPhotoSizeProp* GetXProperty() { return &m_photoSize; }
  void SetLevel(unsigned level) { m_level = level; }
  unsigned GetLevel() const { return m_level; }
  XChart* GetChart() const { return m_chart.get(); }
  XProject* GetProject() const { return m_project.get(); }

  bool IsEmpty() const { return m_rules.empty(); }
  bool IsGenInfoExist(LONG photoFieldId) const { return m_rules.count(photoFieldId) != 0; }
  // The rule of the field, made with its defaults when there is none.
  CPhotoGenInfo7* GetGenInfo(LONG photoFieldId);
  void GetFieldsIds(std::vector<LONG>& ids) const;
  // Rules, and an image found for at least one field.
  bool IsGenAvailable() const;
  IZtImage* FindImage(XChField* field) const;

  // Into (1252, 0), the older entries removed; nothing happens without rules.
  void SaveInfo();

  // The image of a location: a URL's (fetched at once unless linked) or a file's.
  CPhotoImage GetPhotoImage(const CString& location, EPHGTargetType target, EPHGStoreType store);
  // A person's name made into a file name by the template ("Last", "First", "FLast", "FirstL",
  // "FirstLast"; any other index as "Last").
  static void ApplyNameTemplate(CString& name, int nameTemplate);
  // Where the rule finds the picture of a text: the location base, the text with the extension,
  // percent-encoded for a web or FTP location. Empty for an empty text and for one holding a
  // folder separator or naming a folder above, so that no picture comes from outside the base.
  static CString ComposeLocation(const CPhotoGenInfo7& rule, const CString& text);
  // The batch run of one rule over the record and, within the level, its descendants; depth 1 for
  // the top records.
  void EnumRecord(XChRecord* record, CPhotoGenInfo7* rule, unsigned depth);
  // The interactive run of one rule over the persons of the photo list: the name goes into the
  // photo field's column, the image is looked up and, for a URL, fetched for the preview.
  void FillPhotoField(LONG photoFieldId, CPhotoGenInfo7* rule);
  // Runs every rule over the photo list's persons, or without a list over the chart's.
  void UpdateGeneration();
  // Images of fields that no listed box shows are let go before the pictures are written.
  void ReleaseUnusedImages();
  // Linked pictures need no data: their preview downloads stop.
  void CancelDownloadingUrlImages();
  // Writes every image found into its field, embedded or linked, and applies the photo size to
  // every place the field is shown. Always true.
  bool DoPhotoGeneration();
  // True when valid rules are held afterwards: rules over a field that is no longer a picture
  // field, or named by one that is gone or became one, are dropped.
  bool LoadInfo();

protected:
  std::map<XChField*, CPhotoImage> m_images;

private:
  void SetPhotoSize(const CZtImageStyle& size);
  // The text the rule makes a name of: a person's name through the template, else the field's
  // displayed text.
  CString GenerationText(const CPhotoGenInfo7& rule, XChFieldDef* generation, XChField* field) const;
  void WritePicture(XChField* field, const CPhotoImage& image);
  void ApplyPhotoSize(XChField* field);
  // False when the project has no fields to tell valid rules by.
  bool DropInvalidRules();

  unsigned m_level = 0;
  CPhotoSizeProp m_photoSize{0};
  CPhotoGenInfoMap m_rules;
  XPtr<XChart> m_chart;
  XPtr<XProject> m_project;
  IZtImgMgr* m_imgMgr;
  CPhotoList* m_photoList = nullptr;
};

}  // namespace PhotoManager
