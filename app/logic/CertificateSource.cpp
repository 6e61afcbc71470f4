/*
 * Serves a list of certificates to the report engine as rows, one per certificate, and answers
 * each field MemoN with that certificate's text for blank field N. bindCertificateTemplate points
 * the template's page and its 42 memos at this source's name. A report run needs both the binding
 * and a source that holds the certificates.
 */
#include "app/logic/CertificateSource.h"

#include "app/logic/CertificateFields.h"
#include "app/logic/CertificateText.h"
#include "platform/core/Exception.h"
#include "report/engine/rpReport.h"
#include "report/model/rpPages.h"
#include "report/model/rpViews.h"

#include <utility>

using namespace Qt::Literals::StringLiterals;

CertificateSource::CertificateSource(QList<Certificate> certificates)
    : fCertificates(std::move(certificates))
{
}

void CertificateSource::SetCertificates(QList<Certificate> certificates)
{
    fCertificates = std::move(certificates);
    // A new list starts again from its first row.
    fRow = 0;
}

QString CertificateSource::Name() { return u"Свидетельство"_s; }

int CertificateSource::fieldNumber(const QString& field)
{
    if (!field.startsWith(u"memo"_s, Qt::CaseInsensitive))
        return 0;
    bool ok = false;
    const int number = QStringView(field).mid(4).toInt(&ok);
    // Only the plain spelling: "Memo07" or "Memo+7" is no field of the blank.
    if (!ok || number < 1 || number > kCertificateFieldCount
        || QString::number(number) != QStringView(field).mid(4))
        return 0;
    return number;
}

QVariant CertificateSource::Value(const QString& field) const
{
    const int number = fieldNumber(field);
    // An unknown field, or a read past the last row, gives an empty variant.
    if (number == 0 || Eof())
        return {};
    return certificateFieldText(fCertificates[fRow], number);
}

void bindCertificateTemplate(TrpReport& report)
{
    auto* page = dynamic_cast<TrpReportPage*>(report.FindObject(u"Page1"_s));
    if (!page)
        throw platform::Exception(u"В шаблоне свидетельства нет страницы Page1"_s);
    page->SetDataSet(CertificateSource::Name());
    // The first missing field stops the binding with an exception; the page and any earlier fields
    // are already bound by then.
    for (int number = 1; number <= kCertificateFieldCount; ++number) {
        const QString name = u"Memo"_s + QString::number(number);
        auto* memo = dynamic_cast<TrpMemoView*>(page->FindObject(name));
        if (!memo)
            throw platform::Exception(
                u"В шаблоне свидетельства нет текстового поля %1"_s.arg(name));
        memo->SetDataField(CertificateSource::Name(), name);
    }
}
