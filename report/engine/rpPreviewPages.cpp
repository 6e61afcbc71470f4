/*
 * Keeps the prepared pages in memory and rebuilds them on demand. While a report runs,
 * AddSourcePage clones each template page once and gives every object on it an alias. AddPage
 * opens an entry per output page, and AddObject appends each shown object to it as a compact
 * record measured against its alias's source. GetPage turns an entry back into a page through
 * Document::build and keeps recent pages in a small cache, and ModifyPage replaces an entry with
 * the XML of a whole page. Document also turns records into XML for the file and for PageData.
 */
#include "rpPreviewPagesDocument.h"

#include "report/model/rpBands.h"
#include "report/model/rpPageGeometry.h"
#include "rpPageRecords.h"
#include "rpReportViewer.h"

#include "report/model/rpCustomReport.h"
#include "report/model/rpStream.h"
#include "report/model/rpViews.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>

namespace {

int toInt(long long value)
{
    // Clamps instead of wrapping: a rounded value of 3e9 becomes the largest int.
    return static_cast<int>(std::clamp<long long>(
        value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool isReportComponentClass(const TrpClassInfo* info)
{
    // Walks the base-class chain, so a class counts when it is TrpReportComponent or derives from
    // it at any depth.
    for (; info; info = info->base) {
        if (info == &TrpReportComponent::staticClassInfo())
            return true;
    }
    return false;
}

QString aliasPrefix(const TrpComponent& object)
{
    // Every band shares the prefix "b". Other objects take their lower-cased BaseName with all but
    // a-z, underscore and non-leading digits removed, so "Text 2x" gives "text2x" and "9Ab" gives
    // "ab"; an empty result falls back to "o".
    if (dynamic_cast<const TrpBand*>(&object))
        return QStringLiteral("b");
    QString prefix;
    for (const QChar c : object.BaseName().toLower()) {
        if ((c >= u'a' && c <= u'z') || c == u'_' || (c >= u'0' && c <= u'9' && !prefix.isEmpty()))
            prefix += c;
    }
    return prefix.isEmpty() ? QStringLiteral("o") : prefix;
}

// Shown in the prepared page: visible, and for a view marked for the preview.
bool isShown(const TrpComponent& object)
{
    if (!object.Visible())
        return false;
    // A view is shown only when its Visibility carries the vsPreview bit.
    if (const auto* view = rpAs<TrpView>(&object))
        return (view->Visibility() & rpBit(vsPreview)) != 0;
    return true;
}

// A new object of a class that may lie on a page; none for any other name.
std::unique_ptr<TrpComponent> newObjectOfClass(QStringView className)
{
    const TrpClassInfo* info = rpFindClass(className);
    // Unknown names, and classes outside the report-component hierarchy, yield null.
    if (info && isReportComponentClass(info))
        return std::unique_ptr<TrpComponent>(info->create());
    return nullptr;
}

// The object of a stored page named by an element: a copy of the source object for an
// alias, a new object of the class for a class name (the container).
std::unique_ptr<TrpComponent> newFromElement(
    const TrpPreviewPages::Document& document, QStringView element)
{
    // An element name is tried as an alias first and is taken as a class name only when no alias
    // matches.
    if (const auto found = document.aliases.constFind(element.toString());
        found != document.aliases.constEnd())
        return document.newFromAlias(*found);
    return newObjectOfClass(element);
}

// A page or an object that may lie on a page, by its class name.
std::unique_ptr<TrpComponent> newPageOrObject(QStringView element)
{
    const TrpClassInfo* info = rpFindClass(element);
    if (info && (info == &TrpReportPage::staticClassInfo() || isReportComponentClass(info)))
        return std::unique_ptr<TrpComponent>(info->create());
    return nullptr;
}

void checkNoNestedPages(const TrpComponent& page, const QXmlStreamReader& xml)
{
    // Any TrpPage among the page's objects fails the read at the reader's current line.
    for (const TrpComponent* object : page.AllObjects()) {
        if (dynamic_cast<const TrpPage*>(object))
            rpFailAt(xml, QStringLiteral("a page inside page \"%1\"").arg(page.Name()));
    }
}

// A page whose paper or margins leave nothing to draw on is refused like any value a report
// cannot hold, before the preview or a printer is handed it.
void checkGeometry(const TrpReportPage& page, const QXmlStreamReader& xml)
{
    if (QString problem = rpPageGeometryProblem(rpPageGeometry(page)); !problem.isEmpty())
        throw EReadError(TrpReadFault {xml.lineNumber(), 0, page.Name(), {}, std::move(problem)});
}

} // namespace

void rpFailAt(const QXmlStreamReader& xml, const QString& reason)
{
    // Records the reader's line with no column, element or page; callers such as Loader::fail rely
    // on this throwing every time.
    throw EReadError(TrpReadFault {xml.lineNumber(), 0, {}, {}, reason});
}

QSize rpRoundedPageSize(const TrpComponent& page)
{
    // Width and height are rounded first and then clamped into int by toInt.
    return QSize(toInt(rpRound(page.Width())), toInt(rpRound(page.Height())));
}

std::unique_ptr<TrpReportPage> rpReadCompletePage(QXmlStreamReader& xml)
{
    // The factory also accepts report components, so an object in place of a page is read and then
    // refused by its class name below.
    std::unique_ptr<TrpComponent> object = TrpObjectReader(xml, newPageOrObject).read();
    if (!dynamic_cast<TrpReportPage*>(object.get()))
        rpFailAt(xml, QStringLiteral("a %1 where a report page belongs").arg(object->ClassName()));
    checkNoNestedPages(*object, xml);
    checkGeometry(static_cast<const TrpReportPage&>(*object), xml);
    // Ownership moves from the generic pointer to a page pointer only after the type check above.
    return std::unique_ptr<TrpReportPage>(static_cast<TrpReportPage*>(object.release()));
}

void TrpPreviewPages::Document::addSourcePage(std::unique_ptr<TrpReportPage> copy)
{
    // The page is pushed before its objects get aliases, so pageIndex is its position in
    // sourcePages.
    const int pageIndex = static_cast<int>(sourcePages.size());
    const QList<TrpComponent*> objects = copy->AllObjects();
    sourcePages.push_back(std::move(copy));
    for (int i = 0; i < objects.size(); ++i) {
        const QString prefix = aliasPrefix(*objects[i]);
        // Each prefix has its own counter in nextNumber, and numbers whose alias is already taken
        // are skipped: if "text1" exists, the next object with prefix "text" gets "text2".
        int& number = nextNumber[prefix];
        QString alias;
        do
            alias = prefix + QString::number(++number);
        while (aliases.contains(alias));
        aliases.insert(alias, static_cast<int>(dictionary.size()));
        // The alias keeps the source page index and the object's AllObjects position; the file
        // stores these two, and resolve maps them back.
        dictionary.append(Alias {alias, objects[i], pageIndex, i});
    }
}

std::unique_ptr<TrpComponent> TrpPreviewPages::Document::newFromAlias(int alias) const
{
    const TrpComponent& source = *dictionary[alias].source;
    // A new object of the source's class takes the source's values through rpAssign.
    std::unique_ptr<TrpComponent> object(source.classInfo().create());
    rpAssign(*object, source);
    return object;
}

void TrpPreviewPages::Document::writeRecords(QXmlStreamWriter& xml, const PageEntry& entry) const
{
    // Objects made from an alias are remembered, so the writer can name them by that alias again.
    QHash<const TrpComponent*, int> aliasOf;
    const std::vector<std::unique_ptr<TrpComponent>> objects
        = rpPageRecords::read(entry.content, [&](int alias, QStringView className) {
              std::unique_ptr<TrpComponent> object
                  = alias < 0 ? newObjectOfClass(className) : newFromAlias(alias);
              if (object && alias >= 0)
                  aliasOf.insert(object.get(), alias);
              return object;
          });
    // Each object is written under its alias with the alias's source as its base, or under its
    // class name with the class prototype as its base, which matches the bases the records were
    // written against.
    TrpObjectWriter writer(xml, [&](const TrpComponent& object) {
        if (const auto found = aliasOf.constFind(&object); found != aliasOf.constEnd()) {
            const Alias& alias = dictionary[*found];
            return TrpElement {alias.name, alias.source};
        }
        return TrpElement {object.ClassName(), &object.classInfo().prototype()};
    });
    for (const auto& object : objects)
        writer.write(*object);
}

std::unique_ptr<TrpReportPage> TrpPreviewPages::Document::build(const PageEntry& entry) const
{
    // A records entry becomes a copy of its source page that adopts each record's object in append
    // order; the XML path's nesting and geometry checks are not applied here.
    if (entry.records) {
        auto page = std::make_unique<TrpReportPage>();
        rpAssign(*page, *sourcePages[static_cast<size_t>(entry.source)]);
        for (std::unique_ptr<TrpComponent>&object :
            rpPageRecords::read(entry.content, [this](int alias, QStringView className) {
                return alias < 0 ? newObjectOfClass(className) : newFromAlias(alias);
            }))
            page->Adopt(std::move(object));
        return page;
    }

    QXmlStreamReader xml;
    // Stored XML has no single root, so it is wrapped as in copyContent; the first
    // readNextStartElement enters the wrapper.
    xml.addData("<c>");
    xml.addData(entry.content);
    xml.addData("</c>");
    xml.readNextStartElement();
    std::unique_ptr<TrpReportPage> page;
    // A complete page must be exactly one TrpReportPage element.
    if (entry.source < 0) {
        if (!xml.readNextStartElement())
            rpFailAt(xml, xml.hasError() ? xml.errorString() : QStringLiteral("the page is empty"));
        page = rpReadCompletePage(xml);
        if (xml.readNextStartElement())
            rpFailAt(xml, QStringLiteral("more than one page in one entry"));
    } else {
        page = std::make_unique<TrpReportPage>();
        rpAssign(*page, *sourcePages[static_cast<size_t>(entry.source)]);
        // In a pageN entry each top-level element is one object, named by alias or class, and a
        // copy of the source page adopts it.
        TrpObjectReader reader(
            xml, [this](QStringView element) { return newFromElement(*this, element); });
        while (xml.readNextStartElement()) {
            page->Adopt(reader.read());
        }
        checkNoNestedPages(*page, xml);
        checkGeometry(*page, xml);
    }
    if (xml.hasError())
        rpFailAt(xml, xml.errorString());
    return page;
}

TrpPreviewPages::TrpPreviewPages(const TrpPreviewOptions& options, TrpProgressObserver& progress)
    : FOptions(options), FProgress(progress), FDocument(std::make_unique<Document>())
{
}

TrpPreviewPages::~TrpPreviewPages() = default;

int TrpPreviewPages::Count() const { return static_cast<int>(FDocument->pages.size()); }

void TrpPreviewPages::Clear()
{
    // Everything is reset, including the current page, which goes back to -1 so that AddObject
    // throws until the next AddPage.
    ClearCache();
    FDocument = std::make_unique<Document>();
    FTemplatePages.clear();
    FTemplateAliases.clear();
    FCurPage = -1;
    FAddPageAction = apAdd;
}

void TrpPreviewPages::ClearCache() { FCache.clear(); }

void TrpPreviewPages::Initialize(const QString& reportName)
{
    ClearCache();
    // While FFilling is set, GetPage builds pages afresh instead of reusing the cache.
    FFilling = true;
    FDocument->reportName = reportName;
    FProgress.InternalOnProgressStart(ptRunning);
}

void TrpPreviewPages::squeezeCurrentPage()
{
    // Thousands of pages: no slack in any finished one. A page being filled keeps its slack,
    // or every object added to it would copy the whole page.
    if (FCurPage >= 0 && FCurPage < Count())
        FDocument->pages[static_cast<size_t>(FCurPage)].content.squeeze();
}

void TrpPreviewPages::Finish()
{
    squeezeCurrentPage();
    ClearCache();
    // The source copies are the store's own; only the links to the template go.
    FTemplatePages.clear();
    FTemplateAliases.clear();
    FFilling = false;
    FProgress.InternalOnProgressStop(ptRunning);
}

void TrpPreviewPages::AddSourcePage(const TrpReportPage& page)
{
    // The clone, not the template, becomes the source page; the template stays only as a key in
    // FTemplatePages and FTemplateAliases.
    std::unique_ptr<TrpComponent> copy = rpClone(page);
    const int pageIndex = static_cast<int>(FDocument->sourcePages.size());
    const qsizetype firstAlias = FDocument->dictionary.size();
    FDocument->addSourcePage(
        std::unique_ptr<TrpReportPage>(static_cast<TrpReportPage*>(copy.release())));
    // The clone's objects come in the template's AllObjects order.
    const QList<TrpComponent*> objects = page.AllObjects();
    // Template object i gets dictionary index firstAlias + i, the alias addSourcePage gave clone
    // object i.
    for (qsizetype i = 0; i < objects.size(); ++i)
        FTemplateAliases.insert(objects[i], static_cast<int>(firstAlias + i));
    FTemplatePages.insert(&page, pageIndex);
}

void TrpPreviewPages::AddPage(const TrpReportPage& page)
{
    // A template page seen for the first time becomes a new source page.
    if (!FTemplatePages.contains(&page))
        AddSourcePage(page);
    const int source = FTemplatePages.value(&page);
    squeezeCurrentPage();
    // The next page of a long report takes about as much as the one before it.
    const qsizetype expected = FCurPage >= 0 && FCurPage < Count()
        ? FDocument->pages[static_cast<size_t>(FCurPage)].content.size()
        : 0;
    ++FCurPage;
    // With apAdd, or when the next index lies past the last page, a new entry is appended and the
    // mode turns to apWriteOver; otherwise the entry at FCurPage is replaced by an empty one.
    // Progress is reported only for appended pages.
    if (FAddPageAction == apAdd || FCurPage >= Count()) {
        FDocument->pages.push_back(Document::PageEntry {source, {}, {}, true});
        FCurPage = Count() - 1;
        FAddPageAction = apWriteOver;
        FProgress.InternalOnProgress(ptRunning, FCurPage + 1);
    } else {
        FDocument->pages[static_cast<size_t>(FCurPage)]
            = Document::PageEntry {source, {}, {}, true};
    }
    // Reserves the previous page's size plus an eighth: after an 8000-byte page, 9000 bytes.
    FDocument->pages[static_cast<size_t>(FCurPage)].content.reserve(expected + expected / 8);
}

void TrpPreviewPages::AddObject(const TrpComponent& object)
{
    // Throws when no page is current, e.g. before the first AddPage or after Clear.
    if (FCurPage < 0 || FCurPage >= Count())
        throw platform::Exception(QStringLiteral("No prepared page to add an object to"));
    if (!isShown(object))
        return;
    const Document& document = *FDocument;
    // Objects of template pages registered through AddSourcePage are recorded by alias; any other
    // object gets -1 and is recorded by class name. Only the shown children of each container are
    // followed.
    rpPageRecords::append(
        FDocument->pages[static_cast<size_t>(FCurPage)].content, object,
        [this](const TrpComponent& o) { return FTemplateAliases.value(&o, -1); },
        [&document](
            int alias) -> const TrpComponent& { return *document.dictionary[alias].source; },
        [](const TrpComponent& o) {
            QList<TrpComponent*> shown;
            for (TrpComponent* child : o.GetContainerObjects()) {
                if (isShown(*child))
                    shown.append(child);
            }
            return shown;
        });
}

TrpReportPage* TrpPreviewPages::GetPage(int index)
{
    if (index < 0 || index >= Count())
        return nullptr;
    // While the pages are being filled a page may still change, so it is always rebuilt.
    if (!FFilling) {
        // The cache is ordered most recent first, and a hit is rotated to the front.
        const auto cached = std::find_if(FCache.begin(), FCache.end(),
            [index](const CachedPage& c) { return c.index == index; });
        if (cached != FCache.end()) {
            std::rotate(FCache.begin(), cached, cached + 1);
            return FCache.front().page.get();
        }
    }
    // A miss, or any call while filling, builds the page and puts it in front. Entries beyond
    // PagesInCache (at least 1) are dropped from the back along with their pages, so a returned
    // pointer lasts only while its entry stays cached.
    std::unique_ptr<TrpReportPage> page
        = FDocument->build(FDocument->pages[static_cast<size_t>(index)]);
    TrpReportPage* result = page.get();
    FCache.insert(FCache.begin(), CachedPage {index, std::move(page)});
    const size_t limit = static_cast<size_t>(std::max(1, FOptions.PagesInCache));
    while (FCache.size() > limit)
        FCache.pop_back();
    return result;
}

QSize TrpPreviewPages::GetPageSize(int index) const
{
    if (index < 0 || index >= Count())
        return QSize(0, 0);
    const Document::PageEntry& entry = FDocument->pages[static_cast<size_t>(index)];
    // A complete page keeps its own rounded size; a page built from a source page has that source
    // page's size.
    if (entry.source < 0)
        return entry.size;
    return rpRoundedPageSize(*FDocument->sourcePages[static_cast<size_t>(entry.source)]);
}

void TrpPreviewPages::ModifyPage(int index, const TrpReportPage& page)
{
    if (index < 0 || index >= Count())
        return;
    // The page is stored as the XML of a whole page under source -1 with its rounded size, and the
    // cache is cleared so no built copy of the old content is returned.
    QByteArray data;
    QXmlStreamWriter xml(&data);
    TrpObjectWriter(xml).write(page);
    FDocument->pages[static_cast<size_t>(index)]
        = Document::PageEntry {-1, data, rpRoundedPageSize(page)};
    ClearCache();
}

QString TrpPreviewPages::ReportName() const { return FDocument->reportName; }

int TrpPreviewPages::SourcePagesCount() const
{
    return static_cast<int>(FDocument->sourcePages.size());
}

const TrpReportPage* TrpPreviewPages::SourcePage(int index) const
{
    if (index < 0 || index >= SourcePagesCount())
        return nullptr;
    return FDocument->sourcePages[static_cast<size_t>(index)].get();
}

QList<TrpAliasEntry> TrpPreviewPages::Dictionary() const
{
    QList<TrpAliasEntry> result;
    // Each entry pairs the alias with "Page<index>.<name>", where index counts source pages from
    // 0.
    for (const Document::Alias& alias : FDocument->dictionary)
        result.append(
            {alias.name, QStringLiteral("Page%1.%2").arg(alias.page).arg(alias.source->Name())});
    return result;
}

QByteArray TrpPreviewPages::PageData(int index) const
{
    if (index < 0 || index >= Count())
        return {};
    const Document::PageEntry& entry = FDocument->pages[static_cast<size_t>(index)];
    // Stored XML is returned as it is; records are converted to XML first.
    if (!entry.records)
        return entry.content;
    QByteArray data;
    QXmlStreamWriter xml(&data);
    FDocument->writeRecords(xml, entry);
    return data;
}

qsizetype TrpPreviewPages::PagesDataSize() const
{
    qsizetype size = 0;
    for (const Document::PageEntry& entry : FDocument->pages)
        size += static_cast<qsizetype>(sizeof(Document::PageEntry)) + entry.content.capacity();
    return size;
}
