#pragma once

#include "app/logic/CertificateFields.h"
#include "app/logic/FieldFit.h"

#include <QMap>
#include <QString>
#include <QStringList>

// The check of the form ("Проверка"): the school's and the graduate's texts still showing
// their placeholders, then the texts their box of the blank cannot print whole (cut, or with
// letters the blank's font lacks), each said in a message of its own in that order; without
// any, one message says the form is fine. A field still at its placeholder is said once, as
// unfilled.
// `texts` holds the form's text of each checked role; `fit` judges a text in its field of the
// blank (1 to 42).
QStringList formCheckMessages(
    const QMap<CertificateRole, QString>& texts, const FieldFitCheck& fit);

// The roles the check looks at: the school's two lines, the locality, the series, the
// graduate and the head.
QList<CertificateRole> checkedRoles();
