// The form as a whole: the check of the fields still showing placeholders or holding a text
// their box of the blank cannot print whole, and clearing.

#include "app/logic/CertificateFields.h"
#include "app/logic/FormCheck.h"
#include "app/logic/Placeholders.h"
#include "app/main_unit.h"
#include "platform/core/MessageService.h"
#include "report/engine/rpReport.h"
#include "report/model/rpViews.h"
#include "report/render/rpRenderMemo.h"

using namespace Qt::Literals::StringLiterals;

void TfmMain::proverkaClick()
{
    QMap<CertificateRole, QString> texts;
    for (const CertificateRole role : checkedRoles())
        texts.insert(role, textField(role)->Text());
    const QStringList messages = formCheckMessages(
        texts, [this](int field, const QString& text) { return fieldFit(field, text); });
    for (const QString& message : messages)
        platform::ShowMessage(message);
}

FieldFit TfmMain::fieldFit(int field, const QString& text) const
{
    const auto* memo = dynamic_cast<const TrpMemoView*>(
        rpReport1->FindObject(u"Memo"_s + QString::number(field)));
    if (!memo)
        return {false, QString()};
    // The series is typed into a field that takes no more than its blank's box.
    const bool tooLong
        = field == certificateField(CertificateRole::Series) && text.size() > edit_04->MaxLength();
    return {
        !tooLong && rpMemoLineCount(*memo, {text}) <= 1, rpMemoMissingCharacters(*memo, {text})};
}

void TfmMain::btnCearAllClick()
{
    const struct {
        platform::TEdit* field;
        const QString& placeholder;
    } fields[] = {
        {Edit_01, placeholders::kSchoolName},
        {edit_02, placeholders::kSchoolName},
        {edit_03, placeholders::kLocality},
        {edit_04, placeholders::kSeries},
        {Edit_05, placeholders::kGraduate},
        {Edit_27, placeholders::kHead},
    };
    for (const auto& entry : fields)
        entry.field->SetFontColor(placeholders::kGrey);
    for (const auto& entry : fields)
        entry.field->SetText(entry.placeholder);

    for (int i = 1; i <= 10; ++i)
        hourField(i)->SetText(u"0"_s);

    // The subjects' grades "Зачтено", the qualification exam's "Отлично".
    for (int i = 1; i < RegisterEntry::kGradeCount; ++i)
        gradeField(i)->SetItemIndex(0);
    gradeField(RegisterEntry::kGradeCount)->SetItemIndex(1);
}
