#pragma once
// What the boxes ask of a new box-content layout root before a converter fills it: the design
// mode in which the root offers its templates. The layout roots implement it.

namespace vlx {

class XLayoutDesignMode {
public:
  virtual void SetDesignMode(bool on) = 0;

protected:
  ~XLayoutDesignMode() = default;
};

}  // namespace vlx
