/*
 * Locates the operator's guide: the text compiled into the resources, the installed copy, and the
 * file an editor should open. A copy in the current folder takes precedence over the installed
 * one.
 */
#include "app/common/HelpFile.h"

#include "platform/core/Exception.h"
#include "platform/core/FileSystem.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace {

QString helpFileName() { return u"Помощь.txt"_s; }

} // namespace

QString shippedGuideText()
{
    QFile guide(u":/help/OperatorGuide.txt"_s);
    // A missing resource is thrown as platform::Exception instead of yielding empty text.
    if (!guide.open(QIODevice::ReadOnly))
        throw platform::Exception(u"Руководство оператора не найдено в программе."_s);
    return QString::fromUtf8(guide.readAll());
}

QString printingChapterHeading() { return u"2. Печать свидетельства"_s; }

QString installedGuidePath()
{
    return platform::installedDocumentPath(u"vorsela"_s, helpFileName());
}

QString helpFileToOpen()
{
    if (QFileInfo::exists(platform::currentDirectoryFile(helpFileName())))
        return helpFileName();
    if (QFileInfo::exists(installedGuidePath()))
        return installedGuidePath();
    return {};
}
