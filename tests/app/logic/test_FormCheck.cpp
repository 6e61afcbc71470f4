// The form's check: placeholders first, then texts that would not print whole, each said
// once and in order; a form without faults is said to be fine.

#include "app/logic/FormCheck.h"
#include "app/logic/Placeholders.h"

#include <gtest/gtest.h>

namespace {

using namespace Qt::Literals::StringLiterals;

// Fills six roles with proper texts, except that the school's second line keeps its placeholder;
// that placeholder alone must not raise a fault.
QMap<CertificateRole, QString> filledForm()
{
    return {{CertificateRole::School, u"АНО ДПО «Автошкола»"_s},
        {CertificateRole::School2, placeholders::kSchoolName},
        {CertificateRole::Locality, u"г. Тверь"_s}, {CertificateRole::Series, u"АБ"_s},
        {CertificateRole::Graduate, u"Петров Пётр Петрович"_s},
        {CertificateRole::Head, u"Сидоров С.С."_s}};
}

// Texts longer than 20 characters are cut; "ӂ" is not in the blank's font.
FieldFit fitOf(int, const QString& text)
{
    // The role number is ignored: a text fits when it is at most 20 characters long, and the
    // second value lists the letters missing from the font.
    return {text.size() <= 20, text.contains(u'ӂ') ? u"ӂ"_s : QString()};
}

TEST(FormCheck, saysEachFaultOnceInTheFormsOrderOrThatThereIsNone)
{
    const struct {
        const char* why;
        QMap<CertificateRole, QString> changes;
        QStringList messages;
    } cases[] = {
        {"a filled form", {}, {u"Ошибок заполнения не найдено..."_s}},
        {"the school's second line may keep its hint",
            {{CertificateRole::School2, placeholders::kSchoolName}},
            {u"Ошибок заполнения не найдено..."_s}},
        {"hints left, in the form's order: the school, the locality, the series, the graduate, "
         "the head",
            {{CertificateRole::Head, placeholders::kHead},
                {CertificateRole::Series, placeholders::kSeries},
                {CertificateRole::School, placeholders::kSchoolName}},
            {u"Не введено \"официальное наименование образовательной организации\""_s,
                u"Не введено \"Серия\""_s, u"Руководителя точно зовут \"Иванов И.И.\"?)) "_s}},
        {"a text cut in its box, and one with a letter the font lacks, after the hints",
            {{CertificateRole::Graduate, u"Константинопольский Пётр Петрович"_s},
                {CertificateRole::Locality, u"с. ӂ"_s},
                {CertificateRole::Series, placeholders::kSeries}},
            {u"Не введено \"Серия\""_s,
                u"В поле \"Наименование населенного пункта\" есть знаки, которых нет в шрифте "
                u"бланка: \"ӂ\""_s,
                u"Не помещается в поле бланка \"Фамилия Имя Отчество\""_s}},
        {"a text both cut and with a missing letter is said twice",
            {{CertificateRole::School2, u"имени Героя ӂ Советского Союза"_s}},
            {u"Не помещается в поле бланка \"официальное наименование образовательной "
             u"организации (вторая строка)\""_s,
                u"В поле \"официальное наименование образовательной организации (вторая "
                u"строка)\" есть знаки, которых нет в шрифте бланка: \"ӂ\""_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case starts from a fresh filled form and overrides only the roles it lists.
        QMap<CertificateRole, QString> texts = filledForm();
        for (auto change = c.changes.begin(); change != c.changes.end(); ++change)
            texts.insert(change.key(), change.value());
        // The check takes the texts by role together with the fit function, so the font and box
        // limits come from fitOf here.
        EXPECT_EQ(formCheckMessages(texts, fitOf), c.messages);
    }
}

} // namespace
