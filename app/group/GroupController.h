#pragma once

#include <QList>

class CertificateForm;
class CertificateReports;
class QWidget;
struct GroupGraduate;

// "Печать группы…": one certificate per graduate of a group, each made from the form's
// certificate with the graduate's name, series and grades, all in one prepared report.
class GroupController {
public:
    GroupController(CertificateForm& form, CertificateReports& reports, QWidget* window);

    // The group window; an accepted group goes to the preview.
    void openGroup();
    // Shows one certificate per graduate in one preview; the form stays as it is.
    void showGroup(const QList<GroupGraduate>& group);

private:
    CertificateForm& fForm;
    CertificateReports& fReports;
    QWidget* fWindow;
};
