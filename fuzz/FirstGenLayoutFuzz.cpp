// Files before version 6 keep box layouts in the first generation: any bytes open cleanly, with
// every stored layout converted by the chart library, or give a result code.
#include <cstdint>

#include "FuzzFileHost.h"
#include "FuzzSupport.h"
#include "ZTChart/boxlayout/ConvertLayout.h"
#include "vlx/XBacking.h"

namespace {

class CConverting : public XBacking {
public:
  bool GetTemplatesPath(ETemplateType, CString&, bool) override { return false; }
  bool IsReaderAborted() override { return false; }
  bool ConvertBoxLayout(vlxls::ILSBoxLayout* old, vlxl6::ILSBoxLayout* root, bool toNew) override {
    if (toNew) ConvertLayout5to6(old, root);
    else ConvertLayout6to5(root, old);
    return true;
  }
};

class CConvertingHost : public CFuzzFileHost {
public:
  XBacking* getBacking() const override { return &m_backing; }

private:
  mutable CConverting m_backing;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IStream* stream = CMemoryStream::Create(std::vector<BYTE>(data, data + size));
  CStreamReadBytes source(stream);
  stream->Release();
  CConvertingHost host;
  const int code = XOpenProject(nullptr, &host, &source, eflAny, u".glx");
  FuzzCheck(code >= -5, "an open gave no result code");
  return 0;
}
