#pragma once

#include "app/logic/Certificate.h"
#include "report/engine/rpDataSource.h"

#include <QList>

class TrpReport;

// Certificates as the certificate report's data: one row per certificate, in order; the field
// "MemoN" (N from 1 to 42) is the text of the blank's field N for that certificate.
class CertificateSource final : public TrpDataSource {
public:
    explicit CertificateSource(QList<Certificate> certificates = {});

    void SetCertificates(QList<Certificate> certificates);
    const QList<Certificate>& Certificates() const { return fCertificates; }

    void First() override { fRow = 0; }
    void Next() override { ++fRow; }
    bool Eof() const override { return fRow >= fCertificates.size(); }
    bool HasField(const QString& field) const override { return fieldNumber(field) > 0; }
    QVariant Value(const QString& field) const override;
    qint64 RowCount() const override { return fCertificates.size(); }

    // The name the certificate template reads this source under.
    static QString Name();

private:
    // 1 to 42 for "Memo1" … "Memo42" in any letter case; 0 for any other name.
    static int fieldNumber(const QString& field);

    QList<Certificate> fCertificates;
    qsizetype fRow = 0;
};

// Binds the certificate template to the certificates handed to it under CertificateSource's
// name: its page prints once per certificate, and each of its 42 fields shows that
// certificate's text. A template that lacks a field is refused (platform::Exception).
void bindCertificateTemplate(TrpReport& report);
