#pragma once

#include "register/RegisterEntry.h"

#include <QDialog>

class QDateEdit;
class QPushButton;
class QRadioButton;

// "Печать книги учёта": the period of the register book (from, to; the current year at first),
// which lines it lists (all, issued only, spoiled only) and their order (by number, by date
// of issue). "Просмотр" accepts it only with a period whose end is not before its start.
class TfmRegisterBook : public QDialog {
    Q_OBJECT

public:
    explicit TfmRegisterBook(QWidget* parent = nullptr);

    QDateEdit* dateFrom = nullptr;
    QDateEdit* dateTo = nullptr;
    QRadioButton* radioAll = nullptr;
    QRadioButton* radioIssued = nullptr;
    QRadioButton* radioSpoiled = nullptr;
    QRadioButton* radioByNumber = nullptr;
    QRadioButton* radioByDate = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnCancel = nullptr;

    RegisterBookQuery query() const;

    void btnPreviewClick();
};
