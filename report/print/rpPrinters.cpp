/*
 * Keeps the program's printer list in step with the print service's queues and tracks which
 * printer is current. Refresh rebuilds the list by queue name and moves over the objects of queues
 * still present, so their settings survive. It falls back to a lone virtual printer when there are
 * no queues, then selectByName picks the current printer. rpPrinters returns the list a
 * TrpPrintersScope has installed, or else a program-wide list made on first call.
 */
#include "rpPrinters.h"

#include "rpPrinter.h"
#include "rpVirtualPrinter.h"

#include <QCoreApplication>
#include <QPrinterInfo>

#include <algorithm>

TrpPrinters::TrpPrinters() { Refresh(); }

void TrpPrinters::Refresh()
{
    const QStringList names = QPrinterInfo::availablePrinterNames();
    // An unchanged set of queues leaves the list, the index and every printer's settings
    // untouched; a virtual-only list is rebuilt on each call.
    if (FHasPhysicalPrinters && names == Printers())
        return;
    // The virtual printer's name is not carried over, so a list that gains queues starts from the
    // system default.
    const TrpCustomPrinter* current = FHasPhysicalPrinters ? Printer() : nullptr;
    const QString currentName = current ? current->Name() : QString();
    std::vector<std::unique_ptr<TrpCustomPrinter>> printers;
    // Queues are known by name alone; their device is the print service's business.
    for (const QString& name : names) {
        const auto known
            = std::find_if(FPrinters.begin(), FPrinters.end(), [&](const auto& printer) {
                  // Entries already moved out are null and are skipped; the virtual printer is
                  // never carried into a list of queues.
                  return FHasPhysicalPrinters && printer && printer->Name() == name;
              });
        printers.push_back(known != FPrinters.end()
                ? std::move(*known)
                : std::make_unique<TrpPrinter>(name, QString()));
    }
    FPrinters = std::move(printers);
    // Cleared so that selectByName sets the index afresh, either directly or through
    // SetPrinterIndex.
    FPrinterIndex = -1;
    FHasPhysicalPrinters = !FPrinters.empty();
    if (!FHasPhysicalPrinters)
        FPrinters.push_back(std::make_unique<TrpVirtualPrinter>());
    selectByName(currentName);
}

void TrpPrinters::selectByName(const QString& current)
{
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    int index = 0;
    // Names match case-insensitively and an empty name never matches; when neither is found the
    // index stays 0, the first printer.
    for (const QString& wanted : {current, defaultName}) {
        const auto found
            = std::find_if(FPrinters.begin(), FPrinters.end(), [&](const auto& printer) {
                  return !wanted.isEmpty()
                      && printer->Name().compare(wanted, Qt::CaseInsensitive) == 0;
              });
        if (found != FPrinters.end()) {
            index = int(found - FPrinters.begin());
            break;
        }
    }
    // A printer that stays current keeps what the operator set on it.
    if (!current.isEmpty() && FPrinters[index]->Name() == current)
        FPrinterIndex = index;
    else
        SetPrinterIndex(index);
}

TrpPrinters::~TrpPrinters() = default;

QStringList TrpPrinters::Printers() const
{
    QStringList names;
    for (const auto& printer : FPrinters)
        names.append(printer->Name());
    return names;
}

void TrpPrinters::SetPrinterIndex(int index)
{
    // An out-of-range index is ignored, leaving the current printer as it was.
    if (index < 0 || index >= int(FPrinters.size()))
        return;
    FPrinterIndex = index;
    FPrinters[index]->Init();
}

TrpCustomPrinter* TrpPrinters::Printer() const
{
    return FPrinterIndex < 0 ? nullptr : FPrinters[FPrinterIndex].get();
}

namespace {

// The list made on first use and kept until the application ends.
std::unique_ptr<TrpPrinters>& programPrinters()
{
    static std::unique_ptr<TrpPrinters> printers;
    return printers;
}

// The list a scope has put in place; none outside scopes.
TrpPrinters*& scopedPrinters()
{
    static TrpPrinters* printers = nullptr;
    return printers;
}

// The printers hold print devices that must go before the application does.
void releasePrinters() { programPrinters().reset(); }

} // namespace

TrpPrinters& rpPrinters()
{
    // While a scope is active the program-wide list is neither used nor created.
    if (TrpPrinters* scoped = scopedPrinters())
        return *scoped;
    if (!programPrinters()) {
        programPrinters() = std::make_unique<TrpPrinters>();
        qAddPostRoutine(releasePrinters);
    }
    return *programPrinters();
}

TrpPrintersScope::TrpPrintersScope()
    : FPrinters(std::make_unique<TrpPrinters>()), FPrevious(scopedPrinters())
{
    // Scopes restore the saved pointer, so nested scopes must end in reverse order of creation.
    scopedPrinters() = FPrinters.get();
}

TrpPrintersScope::~TrpPrintersScope() { scopedPrinters() = FPrevious; }
