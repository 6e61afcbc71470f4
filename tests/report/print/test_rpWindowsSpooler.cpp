// What the Windows driver decides from the spooler's and the driver's report, checked on every
// system: Wine's spooler numbers its trays from 256 and ignores deleting a job, so a fault in
// either would pass the suite there unseen.

#include "report/print/rpWindowsSpooler.h"

#include <gtest/gtest.h>

namespace {

// Checks two decisions of the Windows driver on any platform: which tray a paper-source code
// picks, and which spooler job a cancelled print deletes. Each test walks a table of named cases
// under SCOPED_TRACE, so a failing expectation names its case.
struct SourceCase {
    const char* name;
    int code;
    TrpTrayChoice choice;
};

// Desktop codes 1 to 11, 14 and 15 map to a Qt paper source with no driver tray; 256 and 257 pass
// through as the driver's own tray; 12 and 0 give an empty choice with neither part set.
TEST(WindowsSpooler, eachPaperSourceCodeChoosesItsOwnTray)
{
    const SourceCase cases[] = {
        {"upper (only one)", 1, {QPrinter::Upper, std::nullopt}},
        {"lower", 2, {QPrinter::Lower, std::nullopt}},
        {"middle", 3, {QPrinter::Middle, std::nullopt}},
        {"manual", 4, {QPrinter::Manual, std::nullopt}},
        {"envelope", 5, {QPrinter::Envelope, std::nullopt}},
        {"envelope manual", 6, {QPrinter::EnvelopeManual, std::nullopt}},
        {"automatic", 7, {QPrinter::Auto, std::nullopt}},
        {"tractor", 8, {QPrinter::Tractor, std::nullopt}},
        {"small format", 9, {QPrinter::SmallFormat, std::nullopt}},
        {"large format", 10, {QPrinter::LargeFormat, std::nullopt}},
        {"large capacity", 11, {QPrinter::LargeCapacity, std::nullopt}},
        {"cassette", 14, {QPrinter::Cassette, std::nullopt}},
        {"form source", 15, {QPrinter::FormSource, std::nullopt}},
        {"the driver's first own tray", 256, {std::nullopt, 256}},
        {"the driver's second own tray", 257, {std::nullopt, 257}},
        {"a code the desktop leaves unused", 12, {}},
        {"no code", 0, {}},
    };
    for (const SourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rpTrayChoice(c.code), c.choice);
    }
}

struct JobCase {
    const char* name;
    QList<TrpSpoolerJob> jobs;
    // Empty when no job should be deleted.
    std::optional<quint32> cancelled;
};

// The flag in each job marks it as still being written. Only a job with the report's name and that
// flag set is chosen. When two qualify, the first listed wins: 9 before 4, not the lower number.
TEST(WindowsSpooler, aCancelledPrintDeletesTheJobItIsWritingAndNoOther)
{
    const QString report = QStringLiteral("Report Document");
    const QString other = QStringLiteral("Letter");
    const JobCase cases[] = {
        {"the one job", {{12, report, true}}, 12},
        {"an earlier job of the same name is printing", {{3, report, false}, {7, report, true}}, 7},
        {"an earlier job of the same name is still queued behind it",
            {{9, report, true}, {4, report, true}}, 9},
        {"another document's job", {{5, other, true}, {6, report, true}, {8, other, true}}, 6},
        {"nothing of that name is being written", {{3, report, false}, {5, other, true}},
            std::nullopt},
        {"an empty queue", {}, std::nullopt},
    };
    for (const JobCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rpJobOfCancelledPrint(c.jobs, report), c.cancelled);
    }
}

} // namespace
