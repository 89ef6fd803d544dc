#pragma once

#include "sitedossier/sitedossier_global.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

class QIODevice;

// The library's own report engine: loads a report template (the XML that the report writes:
// pages of bands of labels, pictures, barcodes and lines, 840 x 1188 units to an A4 page) and
// prints it to a PDF file. No widgets, no expressions: values are printed as they stand. Bands
// stack from the top margin in template order; a page footer sits on the bottom margin.
// A site's template runs to tens of megabytes: it is parsed as a stream, and only the page being
// painted is held as pages; the PDF is printed to a private temporary file and written whole
// (FileSave).
class SITEDOSSIER_EXPORT ReportEngine : public QObject
{
    Q_OBJECT
public:
    struct Element
    {
        QString tag; // TContainerField or TContainerLine
        QHash<QString, QString> attributes;
        QString attribute(const QString& name) const { return attributes.value(name); }
        int number(const QString& name, int fallback = 0) const;
    };
    struct Band
    {
        QString type;
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        QVector<Element> elements;
    };
    struct Page
    {
        int width = 840;
        int height = 1188;
        int marginsLeft = 40;
        int marginsTop = 40;
        int marginsRight = 40;
        int marginsBottom = 40;
        QVector<Band> bands;
    };

    explicit ReportEngine(QObject* parent = nullptr);
    ~ReportEngine() override;

    // Reads the whole file once and keeps its path; false (and errorString()) when the file
    // cannot be read, is no XML or holds no page.
    bool loadReport(const QString& templatePath);
    // The same with the template's bytes (as written to the file `name`, which is not read): what
    // is printed is what was written, whatever takes the file's name meanwhile.
    bool loadReport(const QByteArray& bytes, const QString& name);
    // The same through a descriptor of the file as written (the engine keeps a copy of it): a large
    // template is read from the file written, whatever takes its name meanwhile.
    bool loadReport(int descriptor, const QString& name);
    // Prints the loaded report to `pdfPath`, reading the file (or the bytes) again page by page;
    // written whole for the user who started the program, or not at all; false on failure (the
    // writer's refusal in errorString()).
    bool printPDF(const QString& pdfPath);

    QString errorString() const { return m_error; }
    // Every page of the loaded report, read anew (for inspecting small templates).
    QVector<Page> pages() const;

    // The installed family that stands for a template's font family.
    static QString mapFontFamily(const QString& family);

private:
    bool load(const QString& path, const QByteArray& bytes, int descriptor);
    // Reads the loaded template and hands `visit` each page as soon as its end tag is read; `visit`
    // answers false to stop reading there. False (and `error`) when the template cannot be read, is
    // no XML or holds no page.
    bool readPages(const std::function<bool(const Page&)>& visit, QString* error) const;
    static bool readPages(QIODevice& file, const QString& templatePath,
                          const std::function<bool(const Page&)>& visit, QString* error);

    QString m_path;     // the loaded template, its name in messages
    QByteArray m_bytes; // its bytes; null: the file at m_path is read
    int m_fd = -1;      // its descriptor, when given one (read before the bytes and the path)
    bool m_loaded = false;
    QString m_error;
};
