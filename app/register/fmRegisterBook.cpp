/*
 * Asks for the register book's query: a period of issue dates, which lines to list and their
 * order. query() reads the two date edits and the two radio groups into a RegisterBookQuery.
 * Within each group box only one choice can be checked at a time. Preview accepts the dialog only
 * after bookPeriodProblem finds nothing wrong with the period. The caller reads query() once exec
 * has returned Accepted.
 */
#include "app/register/fmRegisterBook.h"

#include "app/logic/RegisterBook.h"

#include "platform/core/EventBoundary.h"
#include "platform/core/MessageService.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// Date edits share one look: a calendar popup and a day.month.year display.
QDateEdit* dateEdit(const QDate& date, const char* name, QWidget* parent)
{
    auto* edit = new QDateEdit(date, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(u"dd.MM.yyyy"_s);
    return edit;
}

QRadioButton* choice(const QString& caption, const char* name, QWidget* parent)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

} // namespace

TfmRegisterBook::TfmRegisterBook(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"fmRegisterBook"_s);
    setWindowTitle(u"Печать книги учёта"_s);

    // The period starts as the whole current year, from 1 January to 31 December.
    const int year = QDate::currentDate().year();
    dateFrom = dateEdit(QDate(year, 1, 1), "dateFrom", this);
    dateTo = dateEdit(QDate(year, 12, 31), "dateTo", this);
    auto* period = new QFormLayout;
    period->addRow(u"Выданные с:"_s, dateFrom);
    period->addRow(u"по:"_s, dateTo);

    auto* lines = new QGroupBox(u"Записи"_s, this);
    // The three radio buttons share the "Записи" box as their parent, which makes them exclusive
    // only among themselves, apart from the order buttons.
    radioAll = choice(u"все"_s, "radioAll", lines);
    radioIssued = choice(u"только выданные"_s, "radioIssued", lines);
    radioSpoiled = choice(u"только испорченные"_s, "radioSpoiled", lines);
    // A check in each group means query() always finds a defined choice.
    radioAll->setChecked(true);
    auto* linesLayout = new QVBoxLayout(lines);
    for (QRadioButton* radio : {radioAll, radioIssued, radioSpoiled})
        linesLayout->addWidget(radio);

    auto* order = new QGroupBox(u"Порядок"_s, this);
    radioByNumber = choice(u"по номеру записи"_s, "radioByNumber", order);
    radioByDate = choice(u"по дате выдачи"_s, "radioByDate", order);
    radioByNumber->setChecked(true);
    auto* orderLayout = new QVBoxLayout(order);
    orderLayout->addWidget(radioByNumber);
    orderLayout->addWidget(radioByDate);

    btnPreview = new QPushButton(u"Просмотр"_s, this);
    btnPreview->setObjectName(u"btnPreview"_s);
    // As the default button, Enter in a date edit runs the same period check as a click.
    btnPreview->setDefault(true);
    btnCancel = new QPushButton(u"Отмена"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnCancel);

    auto* choices = new QHBoxLayout;
    choices->addWidget(lines);
    choices->addWidget(order);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addLayout(choices);
    layout->addLayout(buttons);

    connect(
        btnPreview, &QPushButton::clicked, this, platform::guarded([this] { btnPreviewClick(); }));
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

RegisterBookQuery TfmRegisterBook::query() const
{
    RegisterBookQuery query;
    query.from = dateFrom->date();
    query.to = dateTo->date();
    // Issued and Spoiled are tested in turn, and anything else means All. Because exactly one
    // button in the group is checked, All is the third case.
    query.lines = radioIssued->isChecked() ? RegisterBookQuery::Lines::Issued
        : radioSpoiled->isChecked()        ? RegisterBookQuery::Lines::Spoiled
                                           : RegisterBookQuery::Lines::All;
    // Only By date is tested, so anything else falls back to ordering by number.
    query.order = radioByDate->isChecked() ? RegisterBookQuery::Order::ByDate
                                           : RegisterBookQuery::Order::ByNumber;
    return query;
}

void TfmRegisterBook::btnPreviewClick()
{
    // An empty text means the period is acceptable; any other text is shown to the operator as it
    // is.
    const QString problem = bookPeriodProblem(dateFrom->date(), dateTo->date());
    if (!problem.isEmpty()) {
        platform::showErrorBox(problem);
        // Focus goes to the end date, where the period is most likely corrected, and the dialog
        // stays open.
        dateTo->setFocus();
        return;
    }
    accept();
}
