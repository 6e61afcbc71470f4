/*
 * Loads report templates into a report, either from the built-in resources or, for the register
 * book, from a same-named file in the current folder when one exists. Each loader goes through
 * loadTemplate, which opens the file and hands it to the report's stream reader.
 */
#include "Templates.h"

#include "report/model/rpCustomReport.h"
#include "report/model/rpStream.h"

#include <QFile>
#include <QFileInfo>

void loadTemplate(TrpCustomReport& report, const QString& path)
{
    QFile file(path);
    // An unopenable file is reported as a read error that carries only the message with the path
    // and Qt's reason; the report is not touched.
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(TrpReadFault {0, 0, {}, {},
            QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString())});
    report.LoadFromStream(file);
}

void loadCertificateTemplate(TrpCustomReport& report)
{
    loadTemplate(report, QStringLiteral(":/templates/certificate.xml"));
}

void loadTestPageTemplate(TrpCustomReport& report)
{
    loadTemplate(report, QStringLiteral(":/templates/testpage.xml"));
}

void loadRegisterBookTemplate(TrpCustomReport& report)
{
    const QString own = QString::fromLatin1(kRegisterBookTemplateFile);
    // The bare file name resolves against the current folder; QFileInfo::isFile is true only for
    // an existing regular file, else the built-in copy is used.
    loadTemplate(
        report, QFileInfo(own).isFile() ? own : QStringLiteral(":/templates/register_book.xml"));
}
