#pragma once

#include "report/model/rpBands.h"
#include "report/model/rpPrintContext.h"

#include <QList>

// The print cycle of a band and the objects it shows, around `body`: the band and every object
// remember their values (BeforePrint), each visible object takes its content from the context
// when one is given (GetData), `body` runs, and the band and every object that began its cycle
// get their values back (AfterPrint), whatever happens on the way.
template <class Body>
void rpPrintCycle(
    TrpBand& band, const QList<TrpReportComponent*>& objects, TrpPrintContext* context, Body&& body)
{
    band.BeforePrint();
    qsizetype begun = 0;
    const auto restore = [&] {
        for (qsizetype i = 0; i < begun; ++i)
            objects[i]->AfterPrint();
        band.AfterPrint();
    };
    try {
        for (TrpReportComponent* object : objects) {
            object->BeforePrint();
            ++begun;
            if (context && object->Visible())
                object->GetData(*context);
        }
        body();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}
