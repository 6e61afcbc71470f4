/*
 * Reads a graduates' group list exported from a spreadsheet and turns it into certificates.
 * groupListText picks the decoding of the bytes. readGroupList splits the text into cells and maps
 * the heading's columns to each graduate's name, series and ten grades. checkGroup records, in
 * place, why a graduate cannot print and fixes the spelling of grades. groupCertificates then lays
 * each graduate over a copy of the form.
 */
#include "app/logic/GroupList.h"

#include "app/logic/CertificateFields.h"
#include "app/logic/Lists.h"
#include "platform/core/Exception.h"
#include "platform/core/TextEncoding.h"

#include <QStringDecoder>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kGrades = 10;

// The heading decides for the whole file, and a tab wins over a semicolon and a semicolon over a
// comma. "ФИО;Серия" gives ';', and a heading with neither gives ','.
QChar separatorOf(const QString& heading)
{
    if (heading.contains(u'\t'))
        return u'\t';
    if (heading.contains(u';'))
        return u';';
    return u',';
}

// The rows of the text, each split into cells; a quoted cell may hold separators, line
// breaks and doubled quotes.
QList<QStringList> cellsOf(const QString& text)
{
    const QString heading = text.section(u'\n', 0, 0);
    const QChar separator = separatorOf(heading);
    QList<QStringList> rows;
    QStringList row;
    QString cell;
    bool quoted = false;
    bool cellStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside quotes, a doubled quote stands for one quote and consumes both characters. A lone
        // quote ends the quoting, and any characters after it still join the same cell.
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                cell.append(u'"');
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                cell.append(c);
            }
        } else if (c == u'"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
        } else if (c == separator) {
            row.append(cell);
            cell.clear();
            cellStarted = false;
        } else if (c == u'\n') {
            row.append(cell);
            rows.append(row);
            row.clear();
            cell.clear();
            cellStarted = false;
        } else if (c != u'\r') {
            cell.append(c);
            cellStarted = true;
        }
    }
    // A final row without a line break is still kept. A text that ends in a line break adds no
    // empty row after it.
    if (cellStarted || !row.isEmpty()) {
        row.append(cell);
        rows.append(row);
    }
    return rows;
}

QString separatorName(QChar separator)
{
    return separator == u'\t' ? u"табуляция"_s : QString(separator);
}

// The separator a row of a single cell was written with, when it is not the heading's: the
// row would otherwise be taken whole as a name.
QChar otherSeparator(const QStringList& row, qsizetype headingCells, QChar separator)
{
    // Only a single-cell row under a heading of two or more columns is suspect: "Иванов,123" under
    // "ФИО;Серия" returns ','. Tabs are tried first, then semicolons, then commas.
    if (row.size() != 1 || headingCells < 2)
        return {};
    for (const QChar other : {u'\t', u';', u','})
        if (other != separator && row.front().contains(other))
            return other;
    return {};
}

bool emptyRow(const QStringList& row)
{
    for (const QString& cell : row)
        if (!cell.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

namespace {

// Of the bytes above ASCII, how many make up valid UTF-8 sequences and how many do not. A
// Windows-1251 text of Cyrillic letters makes almost no valid sequence (its letters follow
// each other, never a lead byte and its continuation).
struct Utf8Count {
    qsizetype sequences = 0;
    qsizetype strays = 0;
};

Utf8Count countUtf8(const QByteArray& bytes)
{
    Utf8Count count;
    const auto continuation
        = [&bytes](qsizetype at) { return at < bytes.size() && (uchar(bytes[at]) & 0xC0) == 0x80; };
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar lead = uchar(bytes[i]);
        // The lead byte gives the sequence length. A continuation byte, or any other byte that
        // fits none of these patterns, gets length 0 and counts as a stray.
        const int length = lead < 0x80 ? 1
            : (lead & 0xE0) == 0xC0    ? 2
            : (lead & 0xF0) == 0xE0    ? 3
            : (lead & 0xF8) == 0xF0    ? 4
                                       : 0;
        bool valid = length > 0;
        for (int k = 1; valid && k < length; ++k)
            valid = continuation(i + k);
        // ASCII bytes count neither way. A valid sequence is skipped whole, while an invalid one
        // advances one byte, so its following bytes are judged again as leads.
        if (length == 1) {
            ++i;
        } else if (valid) {
            ++count.sequences;
            i += length;
        } else {
            ++count.strays;
            ++i;
        }
    }
    return count;
}

} // namespace

QString groupListText(const QByteArray& bytes)
{
    // Text that starts with a UTF-8 or UTF-16 byte-order mark always goes to the platform's
    // decoder.
    const bool marked = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE")
        || bytes.startsWith("\xFE\xFF");
    if (!marked) {
        const Utf8Count count = countUtf8(bytes);
        // Unmarked bytes are read as UTF-8 when there is no stray byte, or when valid sequences
        // are more than twice the strays. 30 sequences with 10 strays pass; 20 with 10 do not.
        if (count.strays == 0 || count.sequences > 2 * count.strays)
            return QStringDecoder(QStringDecoder::Utf8)(bytes);
    }
    return platform::decodeText(bytes).text;
}

QList<GroupGraduate> readGroupList(const QString& text)
{
    QString body = text;
    // Otherwise the mark would stay inside the first heading, which trimming does not remove, and
    // that column would not match its name.
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    const QList<QStringList> rows = cellsOf(body);
    const QStringList heading = rows.value(0);
    // Headings match after trimming and in any letter case. The first matching column wins, and -1
    // marks an absent one.
    const auto column = [&heading](const QString& name) {
        for (int i = 0; i < heading.size(); ++i)
            if (heading[i].trimmed().compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int name = column(QString::fromUtf8(kNameHeading));
    if (name < 0)
        throw platform::Exception(u"В списке группы нет столбца «ФИО»."_s);
    // Only the name column is required. A missing series column gives an empty series through
    // QList::value, and a missing grade column gives an empty grade, which keeps all ten grades in
    // place.
    const int series = column(u"Серия"_s);
    QList<int> grades;
    for (int i = 1; i < kGrades; ++i)
        grades.append(column(u"Оценка %1"_s.arg(i)));
    grades.append(column(u"Экзамен"_s));

    const QChar separator = separatorOf(body.section(u'\n', 0, 0));
    QList<GroupGraduate> group;
    for (int r = 1; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        if (emptyRow(row))
            continue;
        GroupGraduate graduate;
        // Rows are counted with the heading as 1, and skipped empty rows still count. A quoted
        // cell that holds a line break makes this differ from the file's line.
        graduate.line = r + 1;
        // A row written with another separator stays one cell, so its name would be the whole
        // line; the note lets checkGroup report that instead.
        if (const QChar other = otherSeparator(row, heading.size(), separator); !other.isNull())
            graduate.layoutProblem = u"ячейки разделены знаком «%1», а в заголовке — «%2»"_s.arg(
                separatorName(other), separatorName(separator));
        graduate.name = row.value(name).trimmed();
        graduate.series = row.value(series).trimmed();
        for (int g : grades)
            graduate.grades.append(g < 0 ? QString() : row.value(g).trimmed());
        group.append(graduate);
    }
    return group;
}

namespace {

bool severalLines(const QString& text)
{
    return std::any_of(text.begin(), text.end(),
        [](QChar c) { return c == u'\n' || c == u'\r' || c == QChar(0x2028); });
}

// What stops a name or series from printing whole in its field; `what` names it in the row's
// problem.
void checkText(QStringList& problems, const FieldFitCheck& fits, int field, const QString& text,
    const QString& what)
{
    // Each of the first two problems ends the check: a text with several lines or unreadable bytes
    // is not measured for fit.
    if (severalLines(text)) {
        problems.append(u"%1 занимает несколько строк"_s.arg(what));
        return;
    }
    if (text.contains(QChar::ReplacementCharacter)) {
        problems.append(
            u"%1: в файле на этом месте байт, который не читается как UTF-8"_s.arg(what));
        return;
    }
    const FieldFit fit = fits(field, text);
    if (!fit.fits)
        problems.append(u"%1 не помещается в поле бланка"_s.arg(what));
    if (!fit.missing.isEmpty())
        problems.append(u"%1: в шрифте бланка нет знаков «%2»"_s.arg(what, fit.missing));
}

// The grade as the grade list spells it; empty when the list has no such grade.
QString knownGrade(const QString& grade, const QStringList& known)
{
    // A spreadsheet's "отлично" is the list's "Отлично", and prints as the list has it.
    for (const QString& k : known)
        if (k.compare(grade, Qt::CaseInsensitive) == 0)
            return k;
    // Tried only after the list, so the full word prints as the abbreviation.
    if (grade.compare(u"Удовлетворительно"_s, Qt::CaseInsensitive) == 0)
        return u"Удовл."_s;
    return QString();
}

} // namespace

void checkGroup(QList<GroupGraduate>& group, const FieldFitCheck& fits)
{
    const QStringList known = lists::gradeList();
    const QString accepted = u"«%1»"_s.arg(known.join(u"», «"_s));
    for (GroupGraduate& graduate : group) {
        QStringList problems;
        // A separator mismatch replaces every other finding, since the row was never split into
        // its columns.
        if (!graduate.layoutProblem.isEmpty()) {
            graduate.problem = graduate.layoutProblem;
            continue;
        }
        if (graduate.name.isEmpty())
            problems.append(u"нет ФИО"_s);
        else
            checkText(problems, fits, certificateField(CertificateRole::Graduate), graduate.name,
                u"ФИО"_s);
        if (!graduate.series.isEmpty())
            checkText(problems, fits, certificateField(CertificateRole::Series), graduate.series,
                u"серия"_s);
        // Known grades are rewritten in place to the list's spelling, so the certificates built
        // later print them that way. An unknown grade stays as typed and is reported.
        for (QString& grade : graduate.grades) {
            if (grade.isEmpty())
                continue;
            const QString spelled = knownGrade(grade, known);
            if (spelled.isEmpty())
                problems.append(u"неизвестная оценка «%1» (допустимы %2)"_s.arg(grade, accepted));
            else
                grade = spelled;
        }
        // Empty when nothing is wrong; otherwise the findings joined with semicolons.
        graduate.problem = problems.join(u"; "_s);
    }
}

QList<Certificate> groupCertificates(const Certificate& form, const QList<GroupGraduate>& group)
{
    QList<Certificate> certificates;
    certificates.reserve(group.size());
    for (const GroupGraduate& graduate : group) {
        Certificate certificate = form;
        // The name always replaces the form's, even when it is empty. The series and each grade
        // replace the form's only when given, and grades never go past the length of the form's
        // own list.
        certificate.graduate = graduate.name;
        if (!graduate.series.isEmpty())
            certificate.series = graduate.series;
        for (qsizetype g = 0; g < certificate.grades.size(); ++g) {
            const QString grade = graduate.grades.value(g);
            if (!grade.isEmpty())
                certificate.grades[g] = grade;
        }
        certificates.append(certificate);
    }
    return certificates;
}
