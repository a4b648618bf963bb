#pragma once
// What prints when the Print command comes while a print preview that registered it with the
// application hub is open.
class IPrintFromPreviewOwner {
public:
  virtual void doPrintFromPreview() = 0;

protected:
  ~IPrintFromPreviewOwner() = default;
};
