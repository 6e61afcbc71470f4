#pragma once

#include "rpCustomPrinter.h"

#include <QStringList>

#include <memory>
#include <vector>

// The printers of the system: the default printer current, or the virtual printer alone when
// the system has none. Read when the list is made and again by Refresh, so that a queue added
// or removed while the program runs is seen at the next print.
class TrpPrinters {
public:
    TrpPrinters();
    ~TrpPrinters();
    TrpPrinters(const TrpPrinters&) = delete;
    TrpPrinters& operator=(const TrpPrinters&) = delete;

    // Reads the system's printers again: a printer still there keeps its settings and stays
    // current when it was; a new one joins the list; a gone one leaves it, and when it was
    // current the default printer becomes current.
    void Refresh();

    QStringList Printers() const;
    int PrinterIndex() const { return FPrinterIndex; }
    // Makes the printer at that index current and initialises it.
    void SetPrinterIndex(int index);
    TrpCustomPrinter* Printer() const;
    bool HasPhysicalPrinters() const { return FHasPhysicalPrinters; }

private:
    // The current printer by name, else the system's default, else the first.
    void selectByName(const QString& current);

    std::vector<std::unique_ptr<TrpCustomPrinter>> FPrinters;
    int FPrinterIndex = -1;
    bool FHasPhysicalPrinters = false;
};

// The program's printer list, made on first use and kept until the application ends.
TrpPrinters& rpPrinters();

// Puts a printer list in place of the program's for as long as it lives, and the list before
// it back afterwards (tests). The list is read from the system when the scope begins, so it
// holds the queues the print service has then, with the default printer current.
class TrpPrintersScope {
public:
    TrpPrintersScope();
    ~TrpPrintersScope();
    TrpPrintersScope(const TrpPrintersScope&) = delete;
    TrpPrintersScope& operator=(const TrpPrintersScope&) = delete;

    TrpPrinters& Printers() const { return *FPrinters; }

private:
    std::unique_ptr<TrpPrinters> FPrinters;
    TrpPrinters* FPrevious;
};
