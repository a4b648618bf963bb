#pragma once
// The photo manager's rules: per picture field, where the pictures lie, which field names the
// file and how, and whether the picture is embedded or linked. They are kept in the project, with
// the depth they reach and the frame and scaling of the pictures, as the entry (1252, 0); the
// older entries (1202, 0) and (1202, 1) are still read.
#include <map>
#include <memory>
#include <vector>

#include "VLZtxx/records/CZtImageStyle.h"
#include "ZT5Wizard/ZT5WizardApi.h"
#include "platform/CString.h"

class XChart;
class CZTView;

namespace PhotoManager {

enum EPHGTargetType : BYTE { ePHGDisk = 0, ePHGFtp = 1, ePHGHttp = 2 };
enum EPHGStoreType : BYTE { ePHGEmbedded = 0, ePHGLink = 1 };

class CPhotoGenInfo7 {
public:
  explicit CPhotoGenInfo7(LONG photoField = -1) : photoFieldId(photoField) {}

  LONG photoFieldId;
  LONG generationFieldId = -1;
  int fileType = 0;  // into the extension table; outside it counts as 0
  BYTE nameTemplate = 0;
  BYTE targetType = ePHGDisk;
  BYTE storeType = ePHGEmbedded;
  CString location;
};

// By photo field id, ascending.
using CPhotoGenInfoMap = std::map<LONG, std::unique_ptr<CPhotoGenInfo7>>;

constexpr int kPhotoFileTypeCount = 13;
// ".bmp" for file type 0 and for any type outside the table.
ZT5WIZARD_API const WCHAR* PhotoFileExtension(int fileType);

// The photo-size style of a new manager: a 20 by 25 point frame that follows the picture, the
// picture centred at full scale with its aspect ratio kept.
ZT5WIZARD_API CZtImageStyle DefaultPhotoSize();

// The rules, their depth (0 all levels) and the pictures' size, as the project holds them.
struct CStoredPhotoInfo {
  unsigned level = 0;
  CPhotoGenInfoMap rules;
  CZtImageStyle size = DefaultPhotoSize();
};

// Entry (1252, 0). A damaged entry keeps no rule and returns false; the level may be read.
ZT5WIZARD_API bool ReadPhotoInfo(const BYTE* data, size_t length, CStoredPhotoInfo& info);
ZT5WIZARD_API std::vector<BYTE> WritePhotoInfo(const CStoredPhotoInfo& info);
// Entry (1202, 1): the size only; false, with the size as it was, unless exactly 40 bytes.
ZT5WIZARD_API bool ReadOldPhotoSize(const BYTE* data, size_t length, CZtImageStyle& size);
// Entry (1202, 0): a damaged entry keeps the rules read before the damage and returns false.
ZT5WIZARD_API bool ReadOldPhotoInfo(const BYTE* data, size_t length, CStoredPhotoInfo& info);

}  // namespace PhotoManager

// The batch run of the chart's stored rules: every person's picture written into its field.
// False, with nothing changed, when the chart holds no valid rules.
ZT5WIZARD_API bool DoApplyPhotoManager(XChart* chart);
// The picture fields that the chart's stored rules fill; false, with the ids as they were, when it
// holds none that are valid.
ZT5WIZARD_API bool GetPhotoManagerGenFields(XChart* chart, std::vector<LONG>& fieldIds);
// The photo manager over the chart, with the view as parent: true when pictures were written and
// the rules saved.
ZT5WIZARD_API bool DoRunPhotoManager(XChart* chart, CZTView* view);
// Asks whether to add a picture field; on yes also whether to every box of the chart.
ZT5WIZARD_API bool DoShowAddFieldMessageBox(bool& addToAllBoxes);
