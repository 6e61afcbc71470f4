#pragma once

#include "report/engine/rpDataSource.h"
#include "report/engine/rpReport.h"

#include <QBuffer>
#include <QString>

// A table report of bands for tests and benchmarks: A4 landscape with 10 mm margins, a page
// header "Таблица строк", the column heads "Столбец 1" … "Столбец C", one row of C cells
// ("Ячейка C строки R") per row of the source "Строки", and the page footer
// "Лист N из M"; the rows are made as they are read, so nothing of the table is held.

class GeneratedRows final : public TrpDataSource {
public:
    explicit GeneratedRows(qint64 rows) : fRows(rows) { }
    void First() override { fRow = 0; }
    void Next() override { ++fRow; }
    bool Eof() const override { return fRow >= fRows; }
    bool HasField(const QString& field) const override { return field.startsWith(u'c'); }
    QVariant Value(const QString& field) const override
    {
        return QStringLiteral("Ячейка %1 строки %2").arg(field.mid(1)).arg(fRow + 1);
    }
    qint64 RowCount() const override { return fRows; }

private:
    qint64 fRows;
    qint64 fRow = 0;
};

inline QString bandTableCells(const char* band, double height, bool data, int cells)
{
    QString objects;
    for (int i = 1; i <= cells; ++i) {
        objects += QStringLiteral(
            R"(<TrpMemoView Name="%1%2" Left="%3" Width="130" Height="%4" Frame.Typ="ftLeft,ftRight,ftTop,ftBottom" Font.Name="Liberation Sans" Font.Height="-11" ParentFont="false"><Lines Name="Memo"><Line>%5</Line></Lines></TrpMemoView>)")
                       .arg(QString::fromLatin1(band))
                       .arg(i)
                       .arg((i - 1) * 130)
                       .arg(height)
                       .arg(data ? QStringLiteral("[Строки.c%1]").arg(i)
                                 : QStringLiteral("Столбец %1").arg(i));
    }
    return objects;
}

// Rows of 17 pixels: 38 to a page.
inline void loadBandTable(TrpReport& report, int cells)
{
    const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<TrpReport Name="Таблица">
  <TrpReportPage Name="Page1" Orientation="poLandscape" PaperWidth="297" PaperHeight="210" PaperSize="9" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
    <TrpPageHeaderBand Name="Шапка" Width="1040" Height="30"><TrpMemoView Name="Заголовок" Width="1040" Height="30" Font.Name="Liberation Sans" ParentFont="false"><Lines Name="Memo"><Line>Таблица строк</Line></Lines></TrpMemoView></TrpPageHeaderBand>
    <TrpColumnHeaderBand Name="Колонки" Width="1040" Height="20">%1</TrpColumnHeaderBand>
    <TrpMasterDataBand Name="Строка" DataSet="Строки" Width="1040" Height="17">%2</TrpMasterDataBand>
    <TrpPageFooterBand Name="Подвал" Width="1040" Height="20"><TrpMemoView Name="Лист" Width="1040" Height="20" HAlign="haRight" Font.Name="Liberation Sans" ParentFont="false"><Lines Name="Memo"><Line>Лист [Page#] из [TotalPages#]</Line></Lines></TrpMemoView></TrpPageFooterBand>
  </TrpReportPage>
</TrpReport>
)")
                            .arg(bandTableCells("Колонка", 20, false, cells),
                                bandTableCells("Ячейка", 17, true, cells));
    QByteArray bytes = xml.toUtf8();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    report.LoadFromStream(buffer);
    report.EngineOptions().SilentMode = simSilent;
}
