#pragma once
// What a command of a PDF tool (pdfinfo, qpdf, pdftoppm) prints.
#include <cstdio>
#include <string>

// Its standard output.
inline std::string CommandOutput(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// Its standard output and error together.
inline std::string Shell(const std::string& command) { return CommandOutput(command + " 2>&1"); }
