/*
 * Routes every question for a file name through one replaceable asker. getOpenFileName and
 * getSaveFileName pack their arguments into a FileDialogRequest and pass it to the asker that is
 * installed. By default that asker shows the standard Qt dialogs. setFileDialogAsker swaps the
 * shared pointer, and qtFileFilter turns the desktop's "|"-joined filter into the ";;" form the
 * standard dialogs take.
 */
#include "FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

namespace platform {

namespace {

class StandardFileDialogs final : public FileDialogAsker {
public:
    QString ask(const FileDialogRequest& request) override
    {
        const QString filter = qtFileFilter(request.filter);
        if (request.kind == FileDialogRequest::Open)
            return QFileDialog::getOpenFileName(nullptr, request.title, QString(), filter);
        // A dialog object is used instead of the static helper so the default suffix is set before
        // the dialog checks whether the file already exists.
        QFileDialog dialog(nullptr, request.title, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(request.defaultExtension);
        if (dialog.exec() != QDialog::Accepted)
            return {};
        // value(0) gives an empty string when nothing is selected, which callers take as a cancel.
        return dialog.selectedFiles().value(0);
    }
};

StandardFileDialogs gStandard;
FileDialogAsker* gAsker = &gStandard;

} // namespace

FileDialogAsker* setFileDialogAsker(FileDialogAsker* asker)
{
    FileDialogAsker* previous = gAsker;
    // A null asker falls back to the standard one, so gAsker is never null.
    gAsker = asker ? asker : &gStandard;
    return previous;
}

QString qtFileFilter(const QString& filter)
{
    // Pairs of description and pattern; the description already names the pattern.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList descriptions;
    // Only even positions are kept: "Text (*.txt)|*.txt|All (*.*)|*.*" splits into four parts and
    // yields "Text (*.txt);;All (*.*)".
    for (qsizetype i = 0; i < parts.size(); i += 2)
        descriptions.append(parts[i]);
    return descriptions.join(QStringLiteral(";;"));
}

QString getOpenFileName(const QString& filter, const QString& title)
{
    return gAsker->ask(FileDialogRequest {FileDialogRequest::Open, filter, QString(), title});
}

QString getSaveFileName(
    const QString& filter, const QString& defaultExtension, const QString& title)
{
    return gAsker->ask(
        FileDialogRequest {FileDialogRequest::Save, filter, defaultExtension, title});
}

} // namespace platform
