// The standard save dialog: the file it asks about is the file that gets written.

#include "platform/widgets/FileDialogs.h"
#include "support/Files.h"
#include "support/OperatorInput.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The result of one save round: the path returned, empty when cancelled, and the text of a replace
// question if one was asked.
struct SaveOutcome {
    QString fileName;
    QStringList questions;
};

// Types `typed` into the standard save dialog of the current folder and presses Enter; a
// question whether to replace a file is answered with `replace`, and a dialog still open
// afterwards is cancelled.
SaveOutcome saveTyping(const QString& typed, bool replace)
{
    SaveOutcome outcome;
    // Queued to run once the modal dialog is up, because getSaveFileName does not return until the
    // dialog closes.
    const auto typeName = [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        activate(*dialog);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, typed);
        // Queued before Return so that it runs inside the replace question's modal loop and
        // answers it.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                outcome.questions.append(box->text());
                QTest::mouseClick(
                    box->button(replace ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
            }
        });
        QTest::keyClick(focused, Qt::Key_Return);
        // A dialog still open after Return is cancelled, so that getSaveFileName returns.
        if (auto* still = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
            still->reject();
    };
    QTimer::singleShot(0, typeName);
    // A ten-second guard closes every modal dialog still open, so a stuck round does not hang the
    // test.
    QTimer::singleShot(10000, [] {
        while (auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            window->reject();
    });
    // Both timers fire inside the dialog's event loop, which starts here. The second argument is
    // the extension the tests expect to be added to a typed name.
    outcome.fileName = platform::getSaveFileName(
        QStringLiteral("Prepared Report (*.prp)|*.prp"), QStringLiteral("prp"));
    return outcome;
}

class SaveDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef Q_OS_WIN
        GTEST_SKIP() << "Qt shows Windows' own save dialog there (the system asks before "
                        "replacing and adds the extension); Qt's input does not reach it";
#endif
        // cert.prp is created beforehand so that typing "cert" meets an existing file. The current
        // folder is then moved to the temporary one, where the dialog is expected to open.
        ASSERT_TRUE(folder.isValid());
        writeBytes(folder.filePath(QStringLiteral("cert.prp")), "earlier report");
        previous = QDir::currentPath();
        QDir::setCurrent(folder.path());
    }
    void TearDown() override
    {
        // previous is empty when SetUp stopped before saving it, and then there is nothing to
        // restore.
        if (!previous.isEmpty())
            QDir::setCurrent(previous);
    }

    QTemporaryDir folder;
    QString previous;
};

TEST_F(SaveDialog, AsksBeforeReplacingTheFileWithTheAddedExtension)
{
    // When the replace is refused there is exactly one question, it names cert.prp, and no name
    // comes back. That shows the extension was added before the existence check.
    const SaveOutcome refused = saveTyping(QStringLiteral("cert"), false);
    ASSERT_EQ(refused.questions.size(), 1);
    EXPECT_TRUE(refused.questions[0].contains(QStringLiteral("cert.prp")))
        << refused.questions[0].toStdString();
    EXPECT_TRUE(refused.fileName.isEmpty());

    // When the replace is accepted, the full path of the existing cert.prp in the temporary folder
    // comes back.
    const SaveOutcome replaced = saveTyping(QStringLiteral("cert"), true);
    EXPECT_EQ(replaced.questions.size(), 1);
    EXPECT_EQ(replaced.fileName, folder.filePath(QStringLiteral("cert.prp")));
}

TEST_F(SaveDialog, ANewNameGetsTheExtensionWithoutAQuestion)
{
    // graduate.prp does not exist, so no question is asked, but the extension is still added.
    const SaveOutcome outcome = saveTyping(QStringLiteral("graduate"), false);
    EXPECT_TRUE(outcome.questions.isEmpty());
    EXPECT_EQ(outcome.fileName, folder.filePath(QStringLiteral("graduate.prp")));
}

} // namespace
