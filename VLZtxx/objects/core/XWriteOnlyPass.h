#pragma once
// A walk that only writes out what it is shown (a whole project saved into a stream), as the
// objects it walks may ask of their visitor: they may then show it stand-ins that hold the values
// of children they keep without objects.
namespace vlx {

class XWriteOnlyPass {
public:
  virtual bool WritesOnly() const = 0;

protected:
  ~XWriteOnlyPass() = default;
};

}  // namespace vlx
