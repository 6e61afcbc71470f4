/*
 * Checks the form's school, locality, series, graduate and head texts in two passes over one fixed
 * table. The first pass names each text still at its placeholder. The second asks the caller's fit
 * check whether each changed text fits its field of the blank, with every character in the blank's
 * font. checkedRoles reads the same table, so the texts a caller gathers match the roles that are
 * checked.
 */
#include "app/logic/FormCheck.h"

#include "app/logic/Placeholders.h"

using namespace Qt::Literals::StringLiterals;

namespace {

struct CheckedField {
    CertificateRole role;
    // A reference to the placeholder text itself, compared with the form's text by value.
    const QString& placeholder;
    // What the check says of the field still at its placeholder; the school's second line may
    // stay so.
    QString unfilled;
    // The field's name in the messages about its fit.
    QString name;
};

const QList<CheckedField>& checkedFields()
{
    // Built on first use. The order of the rows sets the order of the messages within each pass.
    static const QList<CheckedField> fields {
        {CertificateRole::School, placeholders::kSchoolName,
            u"Не введено \"официальное наименование образовательной организации\""_s,
            u"официальное наименование образовательной организации"_s},
        {CertificateRole::School2, placeholders::kSchoolName, {},
            u"официальное наименование образовательной организации (вторая строка)"_s},
        {CertificateRole::Locality, placeholders::kLocality,
            u"Не введено \"Наименование населенного пункта\""_s,
            u"Наименование населенного пункта"_s},
        {CertificateRole::Series, placeholders::kSeries, u"Не введено \"Серия\""_s, u"Серия"_s},
        {CertificateRole::Graduate, placeholders::kGraduate,
            u"Не введено \"Фамилия Имя Отчество\""_s, u"Фамилия Имя Отчество"_s},
        {CertificateRole::Head, placeholders::kHead,
            u"Руководителя точно зовут \"Иванов И.И.\"?)) "_s, u"Фамилия И.О. руководителя"_s},
    };
    return fields;
}

} // namespace

QList<CertificateRole> checkedRoles()
{
    QList<CertificateRole> roles;
    for (const CheckedField& field : checkedFields())
        roles.append(field.role);
    return roles;
}

QStringList formCheckMessages(const QMap<CertificateRole, QString>& texts, const FieldFitCheck& fit)
{
    QStringList messages;
    for (const CheckedField& field : checkedFields()) {
        // An empty unfilled text marks a field that may stay at its placeholder, so the school's
        // second line is never reported as unfilled.
        if (!field.unfilled.isEmpty() && texts.value(field.role) == field.placeholder)
            messages.append(field.unfilled);
    }
    for (const CheckedField& field : checkedFields()) {
        const QString text = texts.value(field.role);
        // A placeholder text is not judged for fit: it was either reported in the first pass or is
        // allowed to stay.
        if (text == field.placeholder)
            continue;
        const FieldFit fits = fit(certificateField(field.role), text);
        // A text can both overflow and hold missing characters, which gives two messages for one
        // field.
        if (!fits.fits)
            messages.append(u"Не помещается в поле бланка \"%1\""_s.arg(field.name));
        if (!fits.missing.isEmpty())
            messages.append(u"В поле \"%1\" есть знаки, которых нет в шрифте бланка: \"%2\""_s.arg(
                field.name, fits.missing));
    }
    if (messages.isEmpty())
        messages.append(u"Ошибок заполнения не найдено..."_s);
    return messages;
}
