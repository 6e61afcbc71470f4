// The installer's check prints the certificate with the installed program onto a queue of its
// own; this tool gives that queue its printer and reads the job back:
//   certificate_job ppd FILE                 writes the PPD of an A5 laser printer to FILE
//   certificate_job check JOB FIELD...       checks the job: one A5 sheet, all its ink inside
//                                            the blank's boxes, and ink in the box of every
//                                            FIELD named (1 to 42)
// The installed program runs without a settings file, so the certificate has the default
// margins. The check prints what it found and exits with 1 when the job is not right.

#include "app/logic/SettingsLayout.h"
#include "support/CertificateBoxes.h"
#include "support/PrintOutput.h"
#include "support/ReportTestHelpers.h"
#include "support/TestPpd.h"
#include "templates/Templates.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: certificate_job ppd FILE | certificate_job check JOB FIELD...\n", stderr);
    return 2;
}

int writePpd(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(TestPpd().text().toUtf8()) < 0) {
        std::fprintf(stderr, "certificate_job: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

// The blank as the program prints it with no settings file.
QList<QRect> defaultBoxes(TrpReport& report)
{
    loadCertificateTemplate(report);
    TrpReportPage& blank = *page1(report);
    blank.SetLeftMargin(settings::kDefaultMargin);
    blank.SetRightMargin(settings::kDefaultMargin);
    blank.SetTopMargin(settings::kDefaultMargin);
    blank.SetBottomMargin(settings::kDefaultMargin);
    return certificateBoxesAt600(blank);
}

int checkJob(const QString& job, const QStringList& fields)
{
    QTextStream out(stdout);
    int faults = 0;
    const auto fault = [&](const QString& what) {
        out << "certificate job: " << what << '\n';
        ++faults;
    };
    if (!QFile::exists(job)) {
        fault(QStringLiteral("no job at %1").arg(job));
        return 1;
    }
    const QString pages = pdfInfoField(job, QStringLiteral("Pages"));
    if (pages != QStringLiteral("1"))
        fault(QStringLiteral("%1 pages instead of one sheet").arg(pages));
    const QSizeF size = pdfPageSize(job);
    if (size != QSizeF(420, 595))
        fault(QStringLiteral("a sheet of %1 x %2 pt instead of A5")
                  .arg(size.width())
                  .arg(size.height()));

    TrpReport report;
    const QList<QRect> boxes = defaultBoxes(report);
    const InkInBoxes ink = inkInBoxes(rasterAt600(job), boxes);
    if (ink.stray != 0)
        fault(QStringLiteral("%1 dots of ink outside the blank's boxes").arg(ink.stray));
    for (const QString& field : fields) {
        bool number = false;
        const int index = field.toInt(&number) - 1;
        if (!number || index < 0 || index >= boxes.size())
            fault(QStringLiteral("no field %1 on the blank").arg(field));
        else if (ink.perBox[index] == 0)
            fault(QStringLiteral("no ink in the box of field %1").arg(field));
    }
    out << "certificate job: " << faults << " faults\n";
    return faults == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // The tool reads files; it shows nothing.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments().mid(1);
    if (arguments.size() == 2 && arguments[0] == QStringLiteral("ppd"))
        return writePpd(arguments[1]);
    if (arguments.size() >= 2 && arguments[0] == QStringLiteral("check"))
        return checkJob(arguments[1], arguments.mid(2));
    return usage();
}
