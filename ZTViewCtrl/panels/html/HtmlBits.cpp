#include "panels/html/HtmlBits.h"

#include <cstdio>
#include <filesystem>

#include "ImgKit/IZtImage.h"
#include "panels/html/HtmlProfileCtl.h"
#include "platform/Stream.h"
#include "platform/UserFolders.h"

CString TFldDefIdHolder::Escape(const CString& text) {
  CString out;
  for (int i = 0; i < text.GetLength(); ++i) {
    switch (text[i]) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      case u'\'': out += u"&#39;"; break;
      default: out += CString(std::u16string(1, text[i]).c_str());
    }
  }
  return out;
}

void TFldDefIdHolder::GetHtml(CHtmlProfileCtl& source, CString& html) {
  CXFieldVal* value = source.FindValue(m_fieldId);
  html = Escape(value ? TextOf(*value) : TextWithoutValue(source));
}

CString TFldValHtml::TextOf(CXFieldVal& value) { return value.getFormatedValue(); }

CString TFldLinkHtml::LinkText(const CString& link) {
  CString test = link;
  test.Trim();
  test.MakeLower();
  const int at = test.Find(u'@');
  const bool mail = at > 0 && at < test.GetLength() - 1 && test.Left(6) != u"ftp://";
  return mail && test.Left(7) != u"mailto:" ? CString(u"mailto:") + link : link;
}

CString TFldLinkHtml::TextOf(CXFieldVal& value) { return LinkText(value.getLink()); }

TImgSrcHtml::TImgSrcHtml(LONG fieldId, CHtmlProfileCtl& control)
    : TFldDefIdHolder(fieldId), m_control(control), m_pictureFile(NewPrivateTempFile("~Im", ".jpg")) {}

TImgSrcHtml::~TImgSrcHtml() {
  std::error_code ignored;
  if (!m_pictureFile.empty()) std::filesystem::remove(m_pictureFile, ignored);
}

CString TImgSrcHtml::TextWithoutValue(CHtmlProfileCtl& source) { return source.GetNoPictureAddress(); }

bool TImgSrcHtml::WritePicture(IZtImage& image) {
  EImgType type = IMG_JPEG;
  IStream* stream = image.getStream(type, false);
  if (!stream) return false;
  bool written = false;
  if (std::FILE* file = std::fopen(m_pictureFile.c_str(), "wb")) {
    written = true;
    char block[4096];
    for (ULONG read = 0; SUCCEEDED(stream->Read(block, sizeof block, &read)) && read > 0;)
      if (std::fwrite(block, 1, read, file) != read) {
        written = false;
        break;
      }
    written = std::fclose(file) == 0 && written;
  }
  stream->Release();
  return written;
}

CString TImgSrcHtml::TextOf(CXFieldVal& value) {
  if (m_pictureFile.empty()) return CString();
  std::error_code ignored;
  std::filesystem::remove(m_pictureFile, ignored);
  IZtImage* image = value.getZtImage();
  if (!image) return m_control.GetNoPictureAddress();
  switch (image->getSourceKind()) {
    case IMG_SOURCE_LOCAL: return CString(u"file://") + image->getPath();
    case IMG_SOURCE_URL: return image->getPath();
    case IMG_SOURCE_STREAM:
      if (WritePicture(*image)) return CString(u"file://") + FromUtf8(m_pictureFile);
      std::filesystem::remove(m_pictureFile, ignored);
      return m_control.GetNoPictureAddress();
    default: return CString();
  }
}
