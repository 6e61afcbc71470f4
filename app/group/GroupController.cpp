/*
 * Opens the group dialog with the form's field check and sends an accepted group to the
 * certificate preview. Each graduate is merged into the form's current certificate.
 */
#include "app/group/GroupController.h"

#include "app/certificate/CertificateReports.h"
#include "app/common/CertificateForm.h"
#include "app/group/fmGroup.h"
#include "app/logic/GroupList.h"

GroupController::GroupController(
    CertificateForm& form, CertificateReports& reports, QWidget* window)
    : fForm(form), fReports(reports), fWindow(window)
{
}

void GroupController::openGroup()
{
    TfmGroup window(
        [this](int field, const QString& text) { return fForm.fieldFit(field, text); }, fWindow);
    if (window.exec() == QDialog::Accepted)
        showGroup(window.group());
}

void GroupController::showGroup(const QList<GroupGraduate>& group)
{
    // formRecord is read only when the group is shown, so the form's state at acceptance is used.
    fReports.show(groupCertificates(fForm.formRecord(), group));
}
