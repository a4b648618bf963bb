#pragma once
// The formats of a data source as the desktop's MIME data, and reading one back, shared by the
// clipboard and drag and drop.
#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

#include "platform/Types.h"

class QMimeData;

QString MimeOf(UINT format);
// Every format under its MIME type, in the given data or else a new one.
QMimeData* MimeDataOf(const std::map<UINT, std::vector<BYTE>>& formats, QMimeData* mime = nullptr);
// A format's bytes as the desktop takes them under its MIME type (a bitmap as PNG, empty when it
// is damaged).
QByteArray MimeBytesOf(UINT format, const std::vector<BYTE>& data);
// The bytes of a format, FALSE when it is missing or larger than the limit (see Clipboard.h).
BOOL ReadMimeBytes(const QMimeData* mime, UINT format, std::vector<BYTE>& data, size_t limit);
// Whether the data offers the format (text formats: any text).
BOOL HasMimeFormat(const QMimeData* mime, UINT format);
