#pragma once
// The formats of a data source as the desktop's MIME data, and reading one back, shared by the
// clipboard and drag and drop.
#include <QString>

#include <map>
#include <vector>

#include "platform/Types.h"

class QMimeData;

QString MimeOf(UINT format);
// A new QMimeData with every format under its MIME type.
QMimeData* MimeDataOf(const std::map<UINT, std::vector<BYTE>>& formats);
// The bytes of a format, FALSE when it is missing or larger than the limit (see Clipboard.h).
BOOL ReadMimeBytes(const QMimeData* mime, UINT format, std::vector<BYTE>& data, size_t limit);
// Whether the data offers the format (text formats: any text).
BOOL HasMimeFormat(const QMimeData* mime, UINT format);
