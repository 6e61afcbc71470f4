/*
 * Shows the lines of one register in a sortable table and acts on the chosen line. query() turns
 * the search text, the two check boxes and their dates into a RegisterQuery. Every change to them
 * runs showLines, which searches the register, keeps the found lines in fLines and rebuilds the
 * table from them. Sorting moves rows away from fLines' order, so currentLine finds a row's line
 * again by the number in the first column. Opening, marking as spoiled and the book command all
 * start from that line or from the owner's command. Export searches again with the same query,
 * without the table's limit.
 */
#include "app/register/fmRegister.h"

#include "app/common/CommandButton.h"
#include "app/register/RegisterWriteWait.h"

#include "platform/core/EventBoundary.h"
#include "platform/core/Exception.h"
#include "platform/core/FileSystem.h"
#include "platform/core/NumberFormat.h"
#include "platform/widgets/FileDialogs.h"
#include "register/CertificateRegister.h"
#include "register/RegisterColumns.h"
#include "register/RegisterCsv.h"
#include "register/RegisterError.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The register's columns that the list shows, in its order; the number comes first.
const QList<const RegisterColumn*>& shownColumns()
{
    // Built once on first use as a function-local static, so the lookups by name run once rather
    // than for every cell.
    static const QList<const RegisterColumn*> columns = [] {
        QList<const RegisterColumn*> shown;
        for (const QString& name : {u"number"_s, u"printed_at"_s, u"series"_s, u"graduate"_s,
                 u"category"_s, u"issued_on"_s, u"printer"_s, u"desk"_s, u"spoiled_reason"_s})
            shown.append(&registerColumn(name));
        return shown;
    }();
    return columns;
}
// Matches "number" being first in shownColumns; currentLine reads the line's number from this
// column, so both must change together.
constexpr int NumberColumn = 0;

// Cells sort by their display value: numbers as numbers, dates and times as such.
QTableWidgetItem* cell(const QVariant& value)
{
    // The table takes ownership of the item once setItem places it.
    auto* item = new QTableWidgetItem;
    item->setData(Qt::DisplayRole, value);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

QDateEdit* dateEdit(QWidget* parent)
{
    auto* edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(u"dd.MM.yyyy"_s);
    // Starts disabled; searchChange enables it with its check box, and query() ignores the date
    // while the box is unchecked.
    edit->setEnabled(false);
    return edit;
}

} // namespace

TfmRegister::TfmRegister(CertificateRegister& reg, QWidget* parent)
    : QDialog(parent), fRegister(reg)
{
    setObjectName(u"fmRegister"_s);
    setWindowTitle(u"Журнал выданных свидетельств"_s);
    // The controls must exist before showLines fills the table and its labels.
    buildControls();
    resize(900, 520);
    showLines();
    // Widths are fitted once, to the lines first shown; later refreshes keep the operator's
    // widths.
    Grid->resizeColumnsToContents();
}

void TfmRegister::buildControls()
{
    labelLocation = new QLabel(this);
    labelLocation->setObjectName(u"labelLocation"_s);
    labelLocation->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labelLocation->setText(u"Журнал: "_s + fRegister.location().describe()
        + (fRegister.readOnly() ? u" (только для чтения)"_s : QString()));

    editSearch = new QLineEdit(this);
    editSearch->setObjectName(u"editSearch"_s);
    editSearch->setPlaceholderText(u"ФИО или серия"_s);
    checkFrom = new QCheckBox(u"с"_s, this);
    checkFrom->setObjectName(u"checkFrom"_s);
    dateFrom = dateEdit(this);
    dateFrom->setObjectName(u"dateFrom"_s);
    checkTo = new QCheckBox(u"по"_s, this);
    checkTo->setObjectName(u"checkTo"_s);
    dateTo = dateEdit(this);
    dateTo->setObjectName(u"dateTo"_s);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(u"Найти:"_s, this));
    search->addWidget(editSearch, 1);
    search->addSpacing(12);
    search->addWidget(new QLabel(u"Дата выдачи"_s, this));
    search->addWidget(checkFrom);
    search->addWidget(dateFrom);
    search->addWidget(checkTo);
    search->addWidget(dateTo);

    // The column count, the headings and each row's cells all come from the same list, so they
    // stay aligned.
    Grid = new QTableWidget(0, int(shownColumns().size()), this);
    Grid->setObjectName(u"Grid"_s);
    QStringList headings;
    for (const RegisterColumn* column : shownColumns())
        headings.append(column->screenHeading);
    Grid->setHorizontalHeaderLabels(headings);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->hide();
    Grid->setWordWrap(false);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setSortingEnabled(true);

    btnOpen = commandButton(this, "btnOpen", u"Открыть в форме"_s);
    btnSpoil = commandButton(this, "btnSpoil", u"Отметить как испорченный"_s);
    // Only marking writes the register, so only its button depends on read-only; viewing, export
    // and the book stay available.
    btnSpoil->setEnabled(!fRegister.readOnly());
    btnExport = commandButton(this, "btnExport", u"Экспорт в CSV"_s);
    btnBook = commandButton(this, "btnBook", u"Печать книги…"_s);
    btnRefresh = commandButton(this, "btnRefresh", u"Обновить"_s);
    btnRefresh->setToolTip(u"F5"_s);
    btnClose = commandButton(this, "btnClose", u"Закрыть"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnOpen);
    buttons->addWidget(btnSpoil);
    buttons->addWidget(btnExport);
    buttons->addWidget(btnBook);
    buttons->addWidget(btnRefresh);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);

    labelShown = new QLabel(this);
    labelShown->setObjectName(u"labelShown"_s);
    labelShown->hide();
    labelStatus = new QLabel(this);
    labelStatus->setObjectName(u"labelStatus"_s);
    labelStatus->setWordWrap(true);
    labelStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    labelStatus->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelLocation);
    layout->addLayout(search);
    layout->addWidget(Grid, 1);
    layout->addWidget(labelShown);
    layout->addWidget(labelStatus);
    layout->addLayout(buttons);

    using platform::guarded;
    // Every keystroke, toggle or date change searches the register again at once.
    connect(editSearch, &QLineEdit::textChanged, this, guarded([this] { searchChange(); }));
    for (QCheckBox* check : {checkFrom, checkTo})
        connect(check, &QCheckBox::toggled, this, guarded([this] { searchChange(); }));
    for (QDateEdit* date : {dateFrom, dateTo})
        connect(date, &QDateEdit::dateChanged, this, guarded([this] { searchChange(); }));
    connect(Grid, &QTableWidget::cellDoubleClicked, this, guarded([this] { btnOpenClick(); }));
    connect(btnOpen, &QPushButton::clicked, this, guarded([this] { btnOpenClick(); }));
    connect(btnSpoil, &QPushButton::clicked, this, guarded([this] { btnSpoilClick(); }));
    connect(btnExport, &QPushButton::clicked, this, guarded([this] { btnExportClick(); }));
    connect(btnBook, &QPushButton::clicked, this, guarded([this] { btnBookClick(); }));
    connect(btnRefresh, &QPushButton::clicked, this, guarded([this] { btnRefreshClick(); }));
    // Closing rejects, so chosenNumber stays 0 and the owner fills nothing.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmRegister::searchChange()
{
    dateFrom->setEnabled(checkFrom->isChecked());
    dateTo->setEnabled(checkTo->isChecked());
    showLines();
}

RegisterQuery TfmRegister::query() const
{
    RegisterQuery query;
    // A bound whose box is unchecked stays unset in the query, so that side of the range is open.
    query.text = editSearch->text().trimmed();
    if (checkFrom->isChecked())
        query.issuedFrom = dateFrom->date();
    if (checkTo->isChecked())
        query.issuedTo = dateTo->date();
    return query;
}

void TfmRegister::showLines()
{
    // One more than shown tells whether there are more. Lines that can no longer be read
    // are not left on show as if they were the register's.
    QList<RegisterLine> lines;
    try {
        // Asks for kShownLines + 1 lines: with 1000 shown, a result of 1001 sets more, and the
        // last line is dropped, leaving 1000. After a read error, lines stays empty, so the table
        // is emptied below.
        lines = fRegister.search(query(), kShownLines + 1);
        labelStatus->hide();
    } catch (const RegisterError& error) {
        labelStatus->setText(error.message());
        labelStatus->show();
    }
    const bool more = lines.size() > kShownLines;
    if (more)
        lines.removeLast();
    // currentLine looks up lines in fLines, so it must hold exactly the lines put in the table.
    fLines = lines;
    labelShown->setText(
        u"Показаны последние %1 найденных записей; уточните поиск, чтобы увидеть остальные."_s.arg(
            kShownLines));
    labelShown->setVisible(more);

    // The lines come newest first; the operator's sorting applies again once they are in.
    const int sortColumn = Grid->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder sortOrder = Grid->horizontalHeader()->sortIndicatorOrder();
    Grid->setSortingEnabled(false);
    // Dropping to zero rows first deletes every old item before the table is sized for the new
    // lines.
    Grid->setRowCount(0);
    Grid->setRowCount(static_cast<int>(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const RegisterLine& line = lines[row];
        for (int column = 0; column < Grid->columnCount(); ++column) {
            QTableWidgetItem* item = cell(shownColumns()[column]->value(line));
            // Every cell of a spoiled line is struck out and carries the reason, so the mark shows
            // whichever column is looked at.
            if (line.spoiled()) {
                QFont font = Grid->font();
                font.setStrikeOut(true);
                item->setFont(font);
                item->setToolTip(u"Испорчен: "_s + line.spoiledReason);
            }
            Grid->setItem(row, column, item);
        }
    }
    Grid->setSortingEnabled(true);
    // Without a valid indicator the rows keep the register's order, newest first.
    if (sortColumn >= 0 && sortColumn < Grid->columnCount())
        Grid->sortItems(sortColumn, sortOrder);
    // Selecting the top row after sorting gives currentLine a line at once. An empty table has no
    // current row.
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, 0);
}

const RegisterLine* TfmRegister::currentLine() const
{
    const int row = Grid->currentRow();
    // The row is below 0 when the table has no current row, for example when it is empty.
    if (row < 0 || !Grid->item(row, NumberColumn))
        return nullptr;
    // The number, not the row index, ties a row to its line, because sorting reorders the rows.
    // The lookup is linear over at most kShownLines lines.
    const qint64 number = Grid->item(row, NumberColumn)->data(Qt::DisplayRole).toLongLong();
    for (const RegisterLine& line : fLines)
        if (line.number == number)
            return &line;
    return nullptr;
}

qint64 TfmRegister::currentNumber() const
{
    const RegisterLine* line = currentLine();
    // 0 stands for "no line", which btnOpenClick uses to stay open.
    return line ? line->number : 0;
}

void TfmRegister::btnOpenClick()
{
    fChosen = currentNumber();
    if (fChosen != 0)
        accept();
}

void TfmRegister::btnSpoilClick()
{
    const RegisterLine* current = currentLine();
    if (!current)
        return;
    // A copy, because showLines replaces fLines, which current points into.
    const RegisterLine line = *current;
    // A spoiled blank is part of the record of strict-accountability blanks: its mark stays.
    const QString question = line.spoiled()
        ? u"Запись № %1 (%2) уже отмечена как испорченная: %3\nОтметка о порче не снимается; "
          u"новая причина будет добавлена к прежней.\nПричина порчи бланка:"_s.arg(
              QString::number(line.number), line.graduate, line.spoiledReason)
        : u"Запись № %1 (%2).\nОтметку о порче потом нельзя будет снять.\nПричина порчи "
          u"бланка:"_s.arg(QString::number(line.number), line.graduate);
    bool ok = false;
    const QString reason = QInputDialog::getText(
        this, u"Испорченный бланк"_s, question, QLineEdit::Normal, QString(), &ok);
    // Cancel leaves the register untouched.
    if (!ok)
        return;
    {
        // The braces end the wait before showLines reads again. If marking throws, the refresh is
        // not reached.
        const RegisterWriteWait wait(fRegister, labelStatus);
        fRegister.markSpoiled(line.number, reason);
    }
    showLines();
}

void TfmRegister::btnRefreshClick() { showLines(); }

void TfmRegister::btnBookClick()
{
    if (fBookCommand)
        fBookCommand();
}

void TfmRegister::keyPressEvent(QKeyEvent* event)
{
    // F5 from any control of the window: a field passes the key on to its window.
    if (event->key() == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        // A key event is not one of the connected handlers, so the refresh is wrapped here the
        // same way they are.
        platform::runGuarded([this] { btnRefreshClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfmRegister::btnExportClick()
{
    const QString path
        = platform::getSaveFileName(u"Файлы CSV (*.csv)|*.csv"_s, u"csv"_s, u"Экспорт в CSV"_s);
    if (path.isEmpty())
        return;
    // The search runs again with the current query and no limit, so the file holds every line
    // found now, not only the table's lines. A failed write throws rather than passing silently.
    if (!platform::replaceFileContents(path, registerCsv(fRegister.search(query()))))
        throw platform::Exception(u"Не удалось записать файл %1"_s.arg(path));
}
