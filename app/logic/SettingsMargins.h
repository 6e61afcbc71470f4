#pragma once

#include "app/logic/SettingsLayout.h"

#include "platform/core/IniFile.h"
#include "report/model/rpPageGeometry.h"

#include <QList>
#include <QString>

// The settings file's side of the certificate page's margins and of the file itself: what
// the main window loads into the page and saves from it, and what it tells the operator.
namespace settings {

// The margin of that side in a page's geometry.
double& marginIn(TrpPageGeometry& geometry, Margin margin);
double marginOf(TrpPageGeometry geometry, Margin margin);

// The page with the file's margins (a key the file lacks, or an unreadable one, gives the
// default 15 mm). Margins that leave no certificate on the sheet (a typo such as 150 for
// 1,50 cm, a value from another unit) are not taken: the page gets the default margins, and
// `refusal` tells the operator why, with what the file holds.
struct LoadedMargins {
    TrpPageGeometry page;
    QString refusal;
};
LoadedMargins loadMargins(const platform::TIniFile& ini, TrpPageGeometry page);

// The keys that store the page's margins. Without the defaults a margin at 15 mm is left to
// the file (the form's save); with them every margin is written (after a calibration, so that
// a calibrated 15 mm replaces an older value).
QList<platform::ProfileEntry> marginEntries(const TrpPageGeometry& page, bool withDefaults);

// Why the file is not read as settings, in the operator's words, or nothing when it is (or
// there is no file).
QString readRefusal(const platform::TIniFile& ini);

} // namespace settings
