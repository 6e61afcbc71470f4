#pragma once

#include "app/logic/Certificate.h"
#include "app/logic/FieldFit.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One graduate of a group: a row of the list the operator opened or pasted.
struct GroupGraduate {
    // The row's line in the list, the heading being line 1.
    int line = 0;
    QString name;
    // Empty: the series the form shows.
    QString series;
    // The nine subjects' grades, then the qualification exam's; an empty one is the form's.
    QStringList grades;
    // What reading found wrong with the row as written (cells separated otherwise than the
    // heading); checkGroup puts it first among the row's problems.
    QString layoutProblem;
    // Why the row cannot be printed; empty when it can.
    QString problem;
};

// The columns of a group list, found by their headings in any letter case: "ФИО" (required),
// "Серия", "Оценка 1" … "Оценка 9" and "Экзамен".
inline const char* const kNameHeading = "ФИО";

// Reads a group list: a CSV file (cells separated by semicolons or commas, quoted cells with
// doubled quotes) or cells copied from a spreadsheet (separated by tabs), the separator being
// the heading's. Empty lines are left out; a row of one cell that holds another separator
// (written with commas under a heading with semicolons) is kept with its layout problem
// rather than taken whole as a name. Throws platform::Exception when the heading has no
// "ФИО" column.
QList<GroupGraduate> readGroupList(const QString& text);

// The text of a group list file: as its byte-order mark says, else UTF-8 when its bytes are
// UTF-8 (a few bytes that are not, among many Cyrillic letters that are, stay UTF-8: they
// become the replacement character, which checkGroup names in its row), else Windows-1251
// (what spreadsheet programs of the users' locale write).
QString groupListText(const QByteArray& bytes);

// Says what stops each row from printing: its layout problem, a missing name, a character the
// file's encoding could not give, a name or series of several lines
// (a spreadsheet cell with line breaks), a text that `fits` says is cut in its field or has
// characters its font lacks, a grade that is not one of the grade list's. A grade written in
// another letter case, or "Удовлетворительно" written out, takes the grade list's spelling.
void checkGroup(QList<GroupGraduate>& group, const FieldFitCheck& fits);

// The group's certificates, in its order: each the form's certificate with the graduate's
// name, and the graduate's series and grades where the row gives them.
QList<Certificate> groupCertificates(const Certificate& form, const QList<GroupGraduate>& group);
