#pragma once
// The papers a PDF job can be laid out on, by their Windows paper codes.
#include <span>

#include "platform/Types.h"

struct PdfPaper {
  int code;
  const WCHAR* name;
  double width, height;  // inches, portrait
};

// The paper whose size the user gives.
constexpr int kCustomPaper = 256;

std::span<const PdfPaper> PdfPapers();
// The paper of the code; null when the table has none.
const PdfPaper* FindPdfPaper(int code);
