#pragma once
// Chart contents as they travel on the clipboard and in drags between instances of the program.
//
// "CF_Zentara5.chart" holds the description of what was copied, then the small project made of
// it as a chart object stores it: the viewer kind written with the server item's option, which
// keeps the project's own kind in the file. The description is three little-endian 32-bit flags
// (each 0 or 1): the contents are boxes (from a list), floating objects (from a selection), and a
// drag outline follows; with the outline flag two little-endian doubles, the point where the drag
// started, in chart inches. "CF_Zentara5.Content" and "CF_Zentara5.Setup" hold the project alone,
// in the same form; "CF_Zentara5.Selection" the outline of a drag (SelTrace.h).
// "CF_Zentara5.DateTime" is exactly one little-endian double, a date in days since 30 December
// 1899.
//
// The readers trust nothing: a flag other than 0 or 1, a point missing or not finite, or a
// project the engine cannot read refuse the whole payload.
#include <cstddef>
#include <optional>
#include <vector>

#include "VLZtxx/files/XBytes.h"
#include "ZtCommon/SelTrace.h"
#include "platform/ByteIO.h"
#include "platform/Types.h"
#include "platform/ui/Clipboard.h"

class XIFHolder;
class XProject;

class CSrvItemSpecInfo {
public:
  virtual ~CSrvItemSpecInfo() = default;

  bool m_bFromList = false;
  bool m_bFromSelection = false;
  bool m_bOutline = false;
  double m_dragX = 0.0, m_dragY = 0.0;
  // The outline of the dragged elements; none until one is built.
  std::optional<CSelTrace> m_outline;
  // The format the item's data is offered under; 0 for the chart format.
  CLIPFORMAT m_cfFormat = 0;

  CLIPFORMAT GetClipboardFormat() const;
  // The outline's grab point follows the drag start point.
  void SetDragStartPoint(double x, double y);
  void ClearOutline() { m_outline.reset(); }
  void Serialize(CByteWriter& out) const;
  // False for a damaged description; the point reads as 0, 0 without the outline flag.
  bool Load(CByteReader& in);
  // The description of the data offered under the item's format; false when there is none or
  // it is damaged.
  bool ReadFromDataObject(const COleDataObject& data);
};

namespace ChartPayload {

// The engine's byte sink that appends to a byte vector.
class CVectorSaveBytes : public XSaveBytes {
public:
  explicit CVectorSaveBytes(std::vector<BYTE>& out) : m_out(&out) {}
  bool saveBytes(long count, const void* data) override;
  bool closeSave(long error) override { return error == 0; }

private:
  std::vector<BYTE>* m_out;
};

// The whole of the bytes as a project; false for anything the engine refuses.
bool ReadProject(const BYTE* data, size_t size, XIFHolder* holder, XProject** project);

// The description and the project; false, with nothing handed out, for a damaged payload.
bool Read(const std::vector<BYTE>& bytes, XIFHolder* holder, CSrvItemSpecInfo& info, XProject** project);

std::vector<BYTE> WriteDate(double date);
// False for anything but eight bytes of a finite double.
bool ReadDate(const std::vector<BYTE>& bytes, double& date);

}  // namespace ChartPayload
