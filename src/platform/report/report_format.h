#pragma once
// The text form of a report template (the ".frf" files): an ini-like file of Windows-1252 lines
// ended by CR LF. The README describes it; this unit reads, checks and writes it.
#include <string>
#include <string_view>

#include "report_template.h"

namespace plat {

// Reads a template from its text (UTF-8, CR LF or LF line ends). Throws RuntimeError whose text
// says what is wrong and on which line, in Italian.
ReportTemplate parseReportTemplate(std::string_view text);
// The text of a template (UTF-8, CR LF line ends); parsing it gives the same template back.
std::string serialiseReportTemplate(const ReportTemplate& t);
// Throws RuntimeError when the template breaks a rule of the format (ranges, names, bands).
void validateReportTemplate(const ReportTemplate& t);

// Reads a template file (Windows-1252). Any failure throws RuntimeError with the text
// "Impossibile caricare il modello di stampa \"name\": reason", name being the file's bare name.
ReportTemplate readReportTemplate(const std::string& path);
// Checks and writes a template file whole (Windows-1252, CR LF); a failure leaves the old file
// as it was and throws RuntimeError "Impossibile salvare il modello di stampa \"name\": reason".
void writeReportTemplate(const std::string& path, const ReportTemplate& t);

// Millimetres as the file writes them: at most two decimals, no trailing zeros ("12.5").
std::string mmText(double mm);

}  // namespace plat
