#include "photos/CBoxPhotoKeeper.h"

#include "HtmlStrings.h"

bool CBoxPhotoKeeper::AddPhoto(LONG boxKey, const IZtImage* image, const CString& fileName, bool written) {
  if (boxKey < 0 || !image || fileName.IsEmpty()) return false;
  std::unique_ptr<CBoxItem>& item = m_boxes[boxKey];
  if (!item) item = std::make_unique<CBoxItem>();
  return item->photos.try_emplace(image, CBoxItem::CPhoto{fileName, written}).second;
}

const CBoxPhotoKeeper::CBoxItem::CPhoto* CBoxPhotoKeeper::findPhoto(LONG boxKey, const IZtImage* image) const {
  if (boxKey < 0 || !image) return nullptr;
  const auto box = m_boxes.find(boxKey);
  if (box == m_boxes.end()) return nullptr;
  const auto photo = box->second->photos.find(image);
  return photo == box->second->photos.end() ? nullptr : &photo->second;
}

const CString* CBoxPhotoKeeper::GetPhotoFile(LONG boxKey, const IZtImage* image) const {
  const CBoxItem::CPhoto* photo = findPhoto(boxKey, image);
  return photo ? &photo->fileName : nullptr;
}

bool CBoxPhotoKeeper::IsPhotoWritten(LONG boxKey, const IZtImage* image) const {
  const CBoxItem::CPhoto* photo = findPhoto(boxKey, image);
  return photo && photo->written;
}

void CBoxPhotoKeeper::MarkPhotoWritten(LONG boxKey, const IZtImage* image) {
  if (auto* photo = const_cast<CBoxItem::CPhoto*>(findPhoto(boxKey, image))) photo->written = true;
}

const CString* CBoxPhotoKeeper::GetImageFile(const IZtImage* image) const {
  const auto found = m_images.find(image);
  return found == m_images.end() ? nullptr : &found->second;
}

bool CBoxPhotoKeeper::AddImageFile(const IZtImage* image, const CString& fileName) {
  if (!image || !m_images.try_emplace(image, fileName).second) {
    ReportHtmlMessage(m_progress, HtmlString(IDS_HTML_INTERNAL_ERROR));
    return false;
  }
  return true;
}
