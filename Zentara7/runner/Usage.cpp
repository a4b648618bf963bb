#include "runner/Usage.h"

#include <strings.h>

#include <cstring>

namespace {

constexpr const char kUsage[] =
    "Usage: zentara7 [chart]\n"
    "       zentara7 -q [-i] data-file [chart] [-y] [-NoLaunch]\n"
    "       zentara7 -p chart | -pt chart printer driver port\n"
    "       zentara7 -pKIND chart [output] [-q] [-y] [-NoLaunch]\n"
    "       zentara7 -r chart [copy -RefreshToTemp]\n"
    "       zentara7 -s shortcut [-q] [-y]\n"
    "\n"
    "Without a job the program opens the chart (or a new one) in its main window.\n"
    "\n"
    "Import\n"
    "  -q, -f           import the data file without the wizard's pages and save the chart\n"
    "  -i data-file     the file to import; the plain argument after it names the chart written\n"
    "                   (without one, the chart is saved beside the data file)\n"
    "                   data files: .csv .txt, .xlsx .xls, .xml (ZtLiteML),\n"
    "                   .odbc (ODBC definition), .ldap (LDAP settings)\n"
    "  -s1 N            split the chart into sub-charts every N levels\n"
    "  -s2 field        split it at each new value of the field\n"
    "  -s3 L1,L2,...    split it at the levels listed\n"
    "  -ss N            cut off only branches of at least N boxes (1 to 99)\n"
    "  -sn field        name the sub-charts after the field\n"
    "  -t[letters] file apply the parts of a template file to the imported chart\n"
    "\n"
    "Print\n"
    "  -p chart         print the chart on the default printer\n"
    "  -pt chart printer driver port\n"
    "                   print on the printer named; \"FILE:out.pdf\" as the port writes a PDF file\n"
    "\n"
    "Publish\n"
    "  -ppdf chart [output]   a PDF file\n"
    "  -phtml chart [output]  a web site (its main page; ftp:// or ftps:// uploads it)\n"
    "  -pw chart [output]     a Word document (.docx)\n"
    "  -ppp chart [output]    a PowerPoint presentation (.pptx)\n"
    "  -po chart [output]     a viewer file (.glx)\n"
    "  -ppr chart             the whole book on the default printer\n"
    "                   without an output the document is named after the chart, beside it;\n"
    "                   a publish runs with -q (its wizard is not shown in a run with a job)\n"
    "  -u               use the stored publish job of the same chart and output\n"
    "  -NoSave          do not store the publish job as a shortcut\n"
    "\n"
    "Refresh\n"
    "  -r chart         refresh the chart from the data source it was imported from\n"
    "  -RefreshToTemp   write the refreshed chart to the second file named, not over the chart\n"
    "  -r with a publish refreshes the chart first\n"
    "\n"
    "Stored jobs\n"
    "  -s shortcut      run the stored import or publish job of that number\n"
    "  -TaskId N        leave the result of scheduled task N for the scheduler\n"
    "\n"
    "Switches of every job\n"
    "  -q, -f           quiet: no window, no question; messages go to stderr\n"
    "  -y               yes to \"overwrite?\": an existing output is replaced\n"
    "  -NoLaunch, -c    launch nothing afterwards (no browser, no viewer) and end the program\n"
    "  -CloseOnError    end the program when the job fails\n"
    "  -pass password   the password of a protected chart; \"-pass -\" reads it from standard\n"
    "                   input; without -pass, ZT_PROJECT_PASSWORD is used\n"
    "  -or              hand the chart to the instance already running\n"
    "  -Regserver, -Unregserver\n"
    "                   register or remove the desktop entry and the file types\n"
    "  -h, --help       show this text\n"
    "\n"
    "A run with a job opens no window: it ends with status 0 when the job was done, and with\n"
    "status 1 and the reason on stderr when it was not.\n";

bool IsUsageSwitch(const char* argument) {
  for (const char* name : {"--help", "-h", "-?", "/?", "/h", "-help", "/help"})
    if (strcasecmp(argument, name) == 0) return true;
  return false;
}

bool IsPasswordSwitch(const char* argument) {
  return (argument[0] == '-' || argument[0] == '/') && strcasecmp(argument + 1, "pass") == 0;
}

}  // namespace

const char* CommandLineUsage() { return kUsage; }

bool AsksForUsage(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    if (!argv[i]) break;
    if (IsPasswordSwitch(argv[i])) {
      ++i;
      continue;
    }
    if (IsUsageSwitch(argv[i])) return true;
  }
  return false;
}

void PrintUsage(std::FILE* stream) {
  std::fputs(kUsage, stream);
  std::fflush(stream);
}
