#include "rpPrinterDriver.h"

#include "rpDeviceMode.h"
#include "rpWindowsSpooler.h"

#include "report/model/rpPaper.h"
#include "report/model/rpRes.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrintEngine>
#include <QPrinter>

#include <windows.h>
#include <winspool.h>

#include <optional>
#include <string>
#include <vector>

static_assert(rpSourceCode::Upper == DMBIN_UPPER
        && rpSourceCode::LargeCapacity == DMBIN_LARGECAPACITY
        && rpSourceCode::Cassette == DMBIN_CASSETTE && rpSourceCode::FormSource == DMBIN_FORMSOURCE
        && rpSourceCode::Driver == DMBIN_USER,
    "the paper source codes are the desktop's");

namespace {

// An open printer of the spooler, closed with the object.
class OpenedPrinter {
public:
    explicit OpenedPrinter(const QString& name)
    {
        std::wstring wide = name.toStdWString();
        if (!OpenPrinterW(wide.data(), &fHandle, nullptr))
            fHandle = nullptr;
    }
    ~OpenedPrinter()
    {
        if (fHandle)
            ClosePrinter(fHandle);
    }
    OpenedPrinter(const OpenedPrinter&) = delete;
    OpenedPrinter& operator=(const OpenedPrinter&) = delete;

    HANDLE handle() const { return fHandle; }

private:
    HANDLE fHandle = nullptr;
};

// The driver's current settings record of the printer; empty when the driver gives none.
std::vector<char> driverSettings(const OpenedPrinter& printer, std::wstring& name)
{
    const LONG size
        = DocumentPropertiesW(nullptr, printer.handle(), name.data(), nullptr, nullptr, 0);
    if (size <= 0)
        return {};
    std::vector<char> record(std::size_t(size), 0);
    if (DocumentPropertiesW(nullptr, printer.handle(), name.data(),
            reinterpret_cast<DEVMODEW*>(record.data()), nullptr, DM_OUT_BUFFER)
        != IDOK)
        return {};
    return record;
}

// One of the driver's lists of fixed-width names (paper sources 24 characters, papers 64).
QStringList capabilityNames(const std::wstring& name, WORD capability, int count, int width)
{
    std::vector<wchar_t> names(std::size_t(count) * std::size_t(width), 0);
    QStringList result;
    if (DeviceCapabilitiesW(name.c_str(), nullptr, capability, names.data(), nullptr) != count)
        return result;
    for (int i = 0; i < count; ++i) {
        const wchar_t* entry = names.data() + std::ptrdiff_t(i) * width;
        int length = 0;
        while (length < width && entry[length] != 0)
            ++length;
        result.append(QString::fromWCharArray(entry, length));
    }
    return result;
}

// The record's fields, with their flags, over the driver's settings.
void writeMode(DEVMODEW& record, const TrpDeviceMode& mode)
{
    record.dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_DEFAULTSOURCE | DM_DUPLEX;
    record.dmOrientation = short(mode.Orientation);
    record.dmPaperSize = short(mode.PaperSize);
    if (mode.PaperSize == rpCustomPaper) {
        record.dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
        record.dmPaperLength = short(mode.PaperLength);
        record.dmPaperWidth = short(mode.PaperWidth);
    }
    record.dmCopies = short(mode.Copies);
    // The driver's copies are the uncollated ones (1, 1, 2, 2): collated copies are made by
    // the job itself, one copy after the other. Left to the driver's default, they would come
    // out collated while the register numbers the sheets as printed uncollated.
    record.dmFields |= DM_COLLATE;
    record.dmCollate = DMCOLLATE_FALSE;
    record.dmDefaultSource = short(mode.DefaultSource);
    record.dmDuplex = short(mode.Duplex);
}

// What the driver's record says of the fields the record keeps.
void readMode(const DEVMODEW& record, TrpDeviceMode& mode)
{
    if (record.dmFields & DM_ORIENTATION)
        mode.Orientation = record.dmOrientation;
    if (record.dmFields & DM_PAPERSIZE) {
        mode.PaperSize = record.dmPaperSize;
        const bool custom = mode.PaperSize == rpCustomPaper;
        mode.PaperLength = custom && (record.dmFields & DM_PAPERLENGTH) ? record.dmPaperLength : 0;
        mode.PaperWidth = custom && (record.dmFields & DM_PAPERWIDTH) ? record.dmPaperWidth : 0;
    }
    if (record.dmFields & DM_COPIES)
        mode.Copies = record.dmCopies;
    if (record.dmFields & DM_DEFAULTSOURCE)
        mode.DefaultSource = record.dmDefaultSource;
    if (record.dmFields & DM_DUPLEX)
        mode.Duplex = record.dmDuplex;
}

// The job of the printer's current document in the spooler's queue (rpJobOfCancelledPrint).
std::optional<DWORD> currentJob(const OpenedPrinter& printer, const QString& documentName)
{
    DWORD needed = 0;
    DWORD count = 0;
    EnumJobsW(printer.handle(), 0, 0xFFFF, 1, nullptr, 0, &needed, &count);
    if (needed == 0)
        return std::nullopt;
    std::vector<BYTE> buffer(needed);
    if (!EnumJobsW(printer.handle(), 0, 0xFFFF, 1, buffer.data(), needed, &needed, &count))
        return std::nullopt;
    const auto* listed = reinterpret_cast<const JOB_INFO_1W*>(buffer.data());
    QList<TrpSpoolerJob> jobs;
    for (DWORD i = 0; i < count; ++i)
        jobs.append({quint32(listed[i].JobId),
            listed[i].pDocument ? QString::fromWCharArray(listed[i].pDocument) : QString(),
            (listed[i].Status & JOB_STATUS_SPOOLING) != 0});
    if (const auto job = rpJobOfCancelledPrint(jobs, documentName))
        return DWORD(*job);
    return std::nullopt;
}

} // namespace

TrpDriverFacts rpReadDriverFacts(const QString& printerName)
{
    TrpDriverFacts facts;
    std::wstring name = printerName.toStdWString();
    const OpenedPrinter printer(printerName);
    if (!printer.handle())
        return facts;
    std::vector<char> record = driverSettings(printer, name);
    if (record.empty())
        return facts;
    const auto* mode = reinterpret_cast<const DEVMODEW*>(record.data());

    if (HDC info = CreateICW(nullptr, name.c_str(), nullptr, mode)) {
        const QPoint dpi(GetDeviceCaps(info, LOGPIXELSX), GetDeviceCaps(info, LOGPIXELSY));
        if (dpi.x() > 0 && dpi.y() > 0)
            facts.Resolution = dpi;
        DeleteDC(info);
    }

    const int count = DeviceCapabilitiesW(name.c_str(), nullptr, DC_BINS, nullptr, nullptr);
    if (count > 0) {
        std::vector<WORD> codes(std::size_t(count), 0);
        const QStringList names = capabilityNames(name, DC_BINNAMES, count, 24);
        if (DeviceCapabilitiesW(
                name.c_str(), nullptr, DC_BINS, reinterpret_cast<wchar_t*>(codes.data()), nullptr)
                == count
            && names.size() == count) {
            for (int i = 0; i < count; ++i)
                facts.Bins.append(
                    {names[i], QString::number(codes[std::size_t(i)]), int(codes[std::size_t(i)])});
        }
    }
    if (mode->dmFields & DM_DEFAULTSOURCE)
        facts.DefaultBinKey = QString::number(mode->dmDefaultSource);
    return facts;
}

// The driver's dialog is modal over the active window and runs its own message loop.
TrpDriverDialog rpRunDriverDialog(const QString& printerName, TrpDeviceMode& mode)
{
    std::wstring name = printerName.toStdWString();
    const OpenedPrinter printer(printerName);
    if (!printer.handle())
        return TrpDriverDialog::Cancelled;
    std::vector<char> input = driverSettings(printer, name);
    if (input.empty())
        return TrpDriverDialog::Cancelled;
    writeMode(*reinterpret_cast<DEVMODEW*>(input.data()), mode);
    std::vector<char> output(input.size(), 0);
    auto* chosen = reinterpret_cast<DEVMODEW*>(output.data());
    if (DocumentPropertiesW(GetActiveWindow(), printer.handle(), name.data(), chosen,
            reinterpret_cast<DEVMODEW*>(input.data()), DM_IN_BUFFER | DM_IN_PROMPT | DM_OUT_BUFFER)
        != IDOK)
        return TrpDriverDialog::Cancelled;
    readMode(*chosen, mode);
    return TrpDriverDialog::Accepted;
}

// The driver reports its border in whole dots (GetDeviceCaps), and its origin is there; Qt
// hands them on in hundredths of a millimetre (166 dots as 7.03 mm), and the nearest whole
// dot is the driver's again. Cut down instead, 100 dots (4.23 mm, 99.92 dots) would be 99.
TrpSheetGeometry rpDriverSheet(QPoint dpi, QSize sheet, const QSizeF&, const QMarginsF& borderMm)
{
    return TrpSheetGeometry::withBorder(dpi, sheet, borderMm);
}

// A source of the desktop's own codes goes through QPrinter; a source of the driver's own
// (from 256 on) is taken by Qt's Windows engine as its code.
// The Windows engine puts the painter's origin at the page's margins less the printer's
// physical offsets, since GDI's own origin is the corner of the printable area: with no
// margins the origin is the sheet's corner.
platform::QPainterCanvas::TextDrawing rpDriverTextDrawing()
{
    return platform::QPainterCanvas::TextDrawing::CharacterByCharacter;
}

bool rpDriverWritesPdfFiles(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat;
}

void rpPlaceOriginAtSheetCorner(QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageMargins(QMarginsF(), QPageLayout::Millimeter);
}

void rpSelectBin(QPrinter& printer, const QString& key)
{
    const TrpTrayChoice choice = rpTrayChoice(key.toInt());
    if (choice.QtSource)
        printer.setPaperSource(*choice.QtSource);
    else if (choice.DriverCode)
        printer.printEngine()->setProperty(QPrintEngine::PPK_PaperSource, *choice.DriverCode);
}

// The spooler deletes a job that is still being written: what the painter hands over when it
// ends reaches no printer.
void rpHoldNextJob(QPrinter& printer)
{
    const OpenedPrinter opened(printer.printerName());
    if (!opened.handle())
        return;
    if (const auto job = currentJob(opened, printer.docName()))
        SetJobW(opened.handle(), *job, 0, nullptr, JOB_CONTROL_DELETE);
}

// The job was deleted before the painter handed it over; nothing is left to cancel.
void rpCancelHeldJob(QPrinter&) { }

namespace {

// Qt's Windows engine says that the spooler refused the document (GDI's EndDoc failed) only
// in a warning; the warning is caught while the document is handed over, with the system's
// error at that moment.
struct EndDocWatch {
    bool Failed = false;
    DWORD Error = 0;
};
EndDocWatch* gEndDocWatch = nullptr;
QtMessageHandler gPreviousHandler = nullptr;

void watchEndDoc(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const DWORD error = GetLastError();
    if (gEndDocWatch && message.contains(QLatin1String("EndDoc failed"))) {
        gEndDocWatch->Failed = true;
        gEndDocWatch->Error = error;
        return;
    }
    if (gPreviousHandler)
        gPreviousHandler(type, context, message);
}

} // namespace

// A printer that can no longer be opened is one whose queue is gone.
QString rpHandOverDocument(QPrinter& printer, const std::function<void()>& end)
{
    EndDocWatch watch;
    gEndDocWatch = &watch;
    gPreviousHandler = qInstallMessageHandler(watchEndDoc);
    end();
    qInstallMessageHandler(gPreviousHandler);
    gEndDocWatch = nullptr;
    if (!watch.Failed)
        return {};
    const QString words
        = watch.Error ? qt_error_string(int(watch.Error)) : rpGet(QStringLiteral("prtNotTaken"));
    const QString queue = printer.printerName();
    if (OpenedPrinter(queue).handle())
        return words;
    return rpGet(QStringLiteral("prtQueueGone")).replace(QStringLiteral("%s"), queue)
        + QStringLiteral(" (") + words + QLatin1Char(')');
}
