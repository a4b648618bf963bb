#pragma once
// The record of one field definition's type change in an update: the value the definition gave
// at its first report, and whether it was removed. Expressions read it to re-type themselves.
#include "VLZtsm/ITypeChange.h"
#include "vlx/XVariant.h"

namespace vlx {

class CTypeChange : public expression::ITypeChange {
public:
  explicit CTypeChange(const XVariant& oldValue) : m_oldValue(oldValue) {}

  bool IsRemoved() override { return m_removed; }
  // False when the recorded value is empty.
  bool GetChangeValue(XVariant& value) override {
    value = m_oldValue;
    return !m_oldValue.IsEmpty();
  }

  void SetRemoved(bool removed) { m_removed = removed; }
  void Reset() { m_oldValue.Reset(); }

private:
  XVariant m_oldValue;
  bool m_removed = false;
};

}  // namespace vlx
