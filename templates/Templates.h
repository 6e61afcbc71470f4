#pragma once

class QString;
class TrpCustomReport;

// The program's report templates, read from the data files built into the program.
// Each replaces the whole content of the report; a faulty file leaves it untouched and
// throws EReadError.
void loadCertificateTemplate(TrpCustomReport& report);
void loadTestPageTemplate(TrpCustomReport& report);
// The register book's template: a school's own copy, the file of that name in the current
// (data) folder, where there is one, else the program's.
void loadRegisterBookTemplate(TrpCustomReport& report);
inline const char* const kRegisterBookTemplateFile = "register_book.xml";

// Reads a template file (a resource path or a file on disk) into the report.
void loadTemplate(TrpCustomReport& report, const QString& path);
