#pragma once
// Text, rich text, a box's text content and pictures put on the clipboard or on a data source in
// the standard formats, so that other programs can paste them.
#include <vector>

#include "platform/CString.h"
#include "platform/gdi/MetafileHandles.h"
#include "platform/ui/Clipboard.h"

class CZTBox;
class IZtImage;
namespace vlxpu {
class IPUPicture;
}

namespace CopyUtils {

// With rtf the text goes as rich text (ANSI) and, made plain, as Unicode text; else as Unicode
// text alone. False for no text or when the clipboard cannot be opened.
bool CopyTextToClipboard(const WCHAR* text, bool rtf);
bool CopyText(COleDataSource* source, const WCHAR* text, bool rtf);
// A text that begins with "{\rtf1\" becomes its plain text (true); any other stays as it is.
bool ConvertFromRTF(CString& text);
// The box's non-empty field values in the box's field order, one line each.
bool GetContent(CZTBox* box, CString& text);
// A metafile as an enhanced metafile, any other picture as a device-independent bitmap. False
// for a picture that is still loading or failed.
bool CopyPicture(COleDataSource* source, IZtImage* image);
bool CopyPicture(COleDataSource* source, vlxpu::IPUPicture* picture);
// The stream's bytes from its start; empty when it cannot be read.
std::vector<BYTE> StreamBytes(IStream* stream);
// The source takes the metafile over.
void CacheEnhMetafileData(COleDataSource* source, HENHMETAFILE metafile);
// Windows-metafile file bits (placeable or not) as an enhanced metafile; null when they are not
// a Windows metafile of memory or disk type, or are cut short.
HENHMETAFILE GetEnhMetafileFromWmlFileBits(const std::vector<BYTE>& bits);

}  // namespace CopyUtils
