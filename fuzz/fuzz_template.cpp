// libFuzzer target: arbitrary bytes as a report template (TrpCustomReport::LoadFromStream),
// bands and all.
//
// A template is either refused with EReadError, leaving the report as it was, or loaded; a
// loaded template has a sound band structure on every page, and saving and loading it again
// gives the same document. Anything else (a crash, a sanitizer report, another exception, a
// hang, unbounded memory) is a finding.

#include "FuzzCheck.h"
#include "report/engine/rpReport.h"
#include "report/model/rpBands.h"
#include "report/model/rpPages.h"
#include "report/model/rpReadError.h"

#include <QBuffer>

#include <cstdint>

namespace {

QByteArray written(const TrpReport& report)
{
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    report.SaveToStream(output);
    return output.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes = fuzzBytes(data, size);
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);

    TrpReport report;
    const QByteArray empty = written(report);
    try {
        report.LoadFromStream(input);
    } catch (const EReadError&) {
        fuzzCheck(written(report) == empty);
        return 0;
    }

    for (int i = 0; i < report.PagesCount(); ++i) {
        if (const auto* page = dynamic_cast<const TrpReportPage*>(report.Pages(i))) {
            QString problem;
            rpPageBands(*page, problem);
            fuzzCheck(problem.isEmpty());
        }
    }

    QByteArray document = written(report);
    QBuffer again(&document);
    again.open(QIODevice::ReadOnly);
    TrpReport reloaded;
    reloaded.LoadFromStream(again); // an exception here is a finding too
    fuzzCheck(written(reloaded) == document);
    return 0;
}
