#pragma once
// The picture types of the system with their extensions and MIME texts, and the conversion of
// PCX and TGA pictures, which Qt does not read, into BMP pictures.
#include <vector>

#include "ImgKit/EImgType.h"
#include "platform/CString.h"
#include "platform/Stream.h"
#include "platform/gdi/GdiplusTypes.h"

class CBitmap;

class CXImgConverter {
public:
  CXImgConverter() = default;
  virtual ~CXImgConverter();
  CXImgConverter(const CXImgConverter&) = delete;
  CXImgConverter& operator=(const CXImgConverter&) = delete;

  // The extension of a path with its dot; false when it has none.
  static bool extractLocalExt(const CString& path, CString& ext);
  // Parses the URL (escapes decoded) and takes the extension of its object path; false when the
  // URL does not parse or has no extension.
  static bool extractURLExt(const CString& url, CString& ext, CString& server, CString& object, CString& user,
                            CString& password);
  // The two extensions of the type; false, both emptied, when no row has the type.
  static bool getExtForImg(EImgType type, CString& ext, CString& ext2);
  // The first type whose extensions match, without regard to letter case; IMG_UNKNOWN when none.
  static EImgType getImgTypeByExt(const CString& ext);
  static EImgType getImgType(const CString& path);
  // The MIME text of the type; null when it has none.
  static LPCWSTR getMimeType(EImgType type);
  // Store the type of the extension; true for PCX and TGA, which need converting.
  static bool needConv(const CString& ext, EImgType& type);
  static bool needLocalConv(const CString& path, EImgType& type);
  static bool needURLConv(const CString& url, EImgType& type);
  static bool fileExist(const CString& path);

  // The first encoder whose MIME type equals the text exactly; false, the id all zero, when none.
  static bool getEncoderCLSID(LPCWSTR mime, Gdiplus::CLSID& clsid);
  // The type's own encoder, else the first of JPEG, BMP, GIF, PNG and TIFF that is available.
  static bool getEncoderCLSID(EImgType type, Gdiplus::CLSID& clsid);
  // Saves the bitmap as a picture file of the type; false for no bitmap or path, or a failed save.
  static bool SaveBitmapAs(const CBitmap* bitmap, const CString& path, EImgType type);
  // A bitmap of exactly the size showing the picture file; null when the file cannot be loaded.
  // The caller owns it.
  static CBitmap* makeThumbnail(const CString& path, int width, int height);

  // Converts a PCX or TGA file into a BMP picture, in memory or in a temporary ".dib" file.
  bool doLocalConv(const CString& path, bool toMemory, bool unused);
  bool doLocalPCXConv(const CString& path, bool toMemory);
  bool doLocalTGAConv(const CString& path, bool toMemory);
  // PCX and TGA are converted into BMP data in the target; an enhanced metafile is copied as it
  // stands (it keeps its records instead of becoming a lossy raster copy); any other type answers
  // whether an output is held already.
  bool doIStreamConv(IStream* source, IStream* target, EImgType type);
  // URLs are not converted: these answer false.
  bool doURLConv(const CString& url, bool, bool);
  bool doURLPCXConv(const CString&, bool) { return false; }
  bool doURLTGAConv(const CString&, bool) { return false; }
  bool doURLUnknownConv(const CString&, bool) { return false; }
  bool doLocalUnknownConv(const CString&, bool) { return false; }

  // The output of the last conversion at its start (a memory stream, or the temporary file);
  // the converter keeps it.
  IStream* getOutFile() const { return m_outFile; }
  // The output when it is held in memory, else null.
  IStream* getOleFile() const { return m_inMemory ? m_outFile : nullptr; }
  // The temporary file of the last file-mode conversion; it stays after the converter ends.
  const CString& getOutPath() const { return m_outPath; }

private:
  bool ConvertBytes(const std::vector<BYTE>& bytes, EImgType type, IStream* target);
  bool ConvertLocal(const CString& path, EImgType type, bool toMemory);
  void KeepOutput(IStream* output, bool inMemory);

  IStream* m_outFile = nullptr;
  bool m_inMemory = false;
  CString m_outPath;
};
