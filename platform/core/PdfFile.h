#pragma once

#include "PdfFont.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSaveFile>
#include <QSizeF>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace platform {

// A PDF file written page by page: each page's content goes out compressed when the next one
// begins, and the faces the pages use are embedded, cut down to their used glyphs, when the
// file is finished. The file appears under its name only then; a file given up, or one that
// could not be written, leaves nothing behind and keeps what was there before.
class PdfFile {
public:
    PdfFile(const QString& fileName, const QString& title);
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // False when the file cannot be written; errorString() says why.
    bool isOpen() const { return FOpen; }
    QString errorString() const { return FFile.errorString(); }

    // Starts a page of the given size in points; a page still open is ended first.
    void beginPage(const QSizeF& points);
    bool pageOpen() const { return FPageOpen; }
    // The open page's content stream, in PDF's operators.
    std::string& content() { return FContent; }
    // The name under which the pages reach a face at a size ("F1"), the face's record of the
    // glyphs used, and the size's index in it.
    struct FontUse {
        QByteArray name;
        PdfFont* font;
        int size;
    };
    FontUse font(const QRawFont& face, double size);

    // Ends the open page, embeds the faces and writes the page tree; the file takes its name
    // now. False when the file could not be written.
    bool finish();
    // Gives the file up: nothing is left under its name but what was there before.
    void abandon();

    int pageCount() const { return int(FPages.size()); }

private:
    int newObject();
    void beginObject(int number);
    void writeStream(int number, const QByteArray& dictionary, const QByteArray& data);
    void endPage();
    void write(const QByteArray& data);

    QSaveFile FFile;
    bool FOpen = false;
    bool FPageOpen = false;
    QString FTitle;
    qint64 FWritten = 0;
    std::vector<qint64> FOffsets; // by object number; 0 is the free list's head
    std::vector<int> FPages;
    QSizeF FPageSize;
    std::string FContent;
    QHash<QString, int> FFaceIndex;
    std::vector<std::unique_ptr<PdfFont>> FFonts;
    // The file's fonts in the order their names number them: a face and a size of it.
    struct Resource {
        int face;
        int size;
    };
    std::vector<Resource> FResources;
};

} // namespace platform
