#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

// One certificate as the operator fills it in: what the 42 fields of the blank are made of.
// The form, a line of the register and a row of a group list each become one.
struct Certificate {
    static constexpr int kHourCount = 11;
    static constexpr int kGradeCount = 10;

    QString school;
    QString school2;
    QString locality;
    QString series;
    QString graduate;
    QDate periodFrom;
    QDate periodTo;
    QString category;
    QString transmission;
    // The ten subjects' hours, then the total.
    QStringList hours;
    // The nine subjects' grades, then the qualification exam's.
    QStringList grades;
    QDate issuedOn;
    QString head;

    bool operator==(const Certificate&) const = default;
};
