#pragma once
// The base of the GDI objects a device context selects: pens, brushes, fonts and bitmaps.
class CGdiObject {
public:
  enum class Kind { Pen, Brush, Font, Bitmap };
  virtual ~CGdiObject() = default;
  Kind GetKind() const { return m_kind; }
  bool DeleteObject() { m_created = false; return true; }
  bool IsCreated() const { return m_created; }

protected:
  explicit CGdiObject(Kind kind) : m_kind(kind) {}
  bool created(bool ok) { m_created = ok; return ok; }

private:
  Kind m_kind;
  bool m_created = false;
};
