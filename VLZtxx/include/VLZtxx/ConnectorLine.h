#pragma once
// Connector n of a box as the chart's line pieces read and set it: what its connector object
// answers (XChConnector, and its line and line shadow through GetObjectProp), without making the
// object where the box keeps its connectors as values, as a box that a read made does until
// something asks for them.
#include "platform/Types.h"

class XChPosition;
class XProperty;

namespace vlx {

class CConnectorLine {
public:
  CConnectorLine(XChPosition* box, LONG id) : m_box(box), m_id(id) {}

  bool Exists() const;
  unsigned IsHidden() const;   // as XChConnector::IsHidden
  unsigned GetArrows() const;  // as XChConnector::GetArrows
  void SetHidden(bool hidden) const;
  void ShowStartArrow(bool show) const;
  void ShowEndArrow(bool show) const;
  // XP_LINE or XP_LINE_SHADOW with the members the property asks for.
  bool ReadProp(XProperty* property) const;
  // What ReadProp answers of XP_LINE asked for its width alone, with whether the line exists.
  struct Width {
    bool exists = false;
    bool given = false;
    double width = 0.0;
  };
  Width ReadWidth() const;

private:
  XChPosition* m_box;
  LONG m_id;
};

}  // namespace vlx
