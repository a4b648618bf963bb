#pragma once
// Which file each picture of a publishing run was given and whether it is written yet, so that
// a picture shown in many boxes, profiles and pages becomes one file written once. Keys are
// identities: the keeper holds no reference on the images, which outlive the run.
#include <memory>
#include <unordered_map>

#include "platform/CString.h"
#include "platform/Types.h"

class IGlobalProgress;
class IZtImage;

class CBoxPhotoKeeper {
public:
  class CBoxItem {
  public:
    struct CPhoto {
      CString fileName;
      bool written = false;
    };
    std::unordered_map<const IZtImage*, CPhoto> photos;
  };

  // Failures are added to the run's messages (none without a run).
  explicit CBoxPhotoKeeper(IGlobalProgress* progress = nullptr) : m_progress(progress) {}
  CBoxPhotoKeeper(const CBoxPhotoKeeper&) = delete;
  // Where the run's failures go; none without a run.
  IGlobalProgress* GetProgress() const { return m_progress; }
  CBoxPhotoKeeper& operator=(const CBoxPhotoKeeper&) = delete;

  // A box's photo, keyed by the id of the record the box shows (0 and above). A registered name
  // is never replaced: false then, as for a negative key, no image or no name.
  bool AddPhoto(LONG boxKey, const IZtImage* image, const CString& fileName, bool written);
  // Null when nothing is registered.
  const CString* GetPhotoFile(LONG boxKey, const IZtImage* image) const;
  bool IsPhotoWritten(LONG boxKey, const IZtImage* image) const;
  void MarkPhotoWritten(LONG boxKey, const IZtImage* image);

  // Pictures that belong to no one box: fills and their slices.
  const CString* GetImageFile(const IZtImage* image) const;
  // False, with a message, for no image or one that has a name already.
  bool AddImageFile(const IZtImage* image, const CString& fileName);

private:
  const CBoxItem::CPhoto* findPhoto(LONG boxKey, const IZtImage* image) const;

  IGlobalProgress* m_progress;
  std::unordered_map<LONG, std::unique_ptr<CBoxItem>> m_boxes;
  std::unordered_map<const IZtImage*, CString> m_images;
};
