#pragma once
// What the constants editor asks of a chart view: the project's constants and the conversion of
// a constant's value to another type, both through the host's services.
class XVariant;
class XIterator;

class IConstantEdit {
public:
  // Converts in place to type 3 (text), 7 (number) or 8 (date); false with the value emptied when
  // it cannot.
  virtual bool cvtValue(XVariant& value, int type) = 0;
  // The project's constants; the answer tells whether the host lets them be edited.
  virtual bool getConstants(XIterator** constants) = 0;

protected:
  ~IConstantEdit() = default;
};
