#pragma once

#include "app/logic/Certificate.h"
#include "app/logic/FieldFit.h"

// What the register and group printing need of the main window's form: the certificate it
// holds, filling it from a certificate, and the check of a text against a field of the blank.
class CertificateForm {
public:
    // The certificate as the form's controls hold it.
    virtual Certificate formRecord() const = 0;
    // Fills the form's controls from a certificate, to print the same certificate again.
    virtual void showRecord(const Certificate& certificate) = 0;
    // Whether a text fits the certificate field (1 to 42), broken as the field breaks it, and
    // which of its characters the field's font cannot draw.
    virtual FieldFit fieldFit(int field, const QString& text) const = 0;

protected:
    ~CertificateForm() = default;
};
