#pragma once
// `parameters`: the project's first directory and first profile (fields and font), two switches
// and the external command targets.
namespace ZT4_WRITE {

class MarkupWriteContext;

void WriteParameters(MarkupWriteContext& context);

}  // namespace ZT4_WRITE

namespace ZT4 {

class CReadContext;

void ReadParameters(CReadContext& context);

}  // namespace ZT4
