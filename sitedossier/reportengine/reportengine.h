#pragma once

#include "sitedossier/sitedossier_global.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

#include <functional>

// The library's own report engine: loads a report template (the XML that the report writes:
// pages of bands of labels, pictures, barcodes and lines, 840 x 1188 units to an A4 page) and
// prints it to a PDF file. No widgets, no expressions: values are printed as they stand. Bands
// stack from the top margin in template order; a page footer sits on the bottom margin.
// A site's template runs to tens of megabytes: it is read as a stream, and only the page being
// painted is held in memory.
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

    // Reads the whole file once and keeps its path; false (and errorString()) when the file
    // cannot be read, is no XML or holds no page.
    bool loadReport(const QString& templatePath);
    // Prints the loaded report to `pdfPath`, reading the file again page by page; written whole
    // or not at all; false on failure.
    bool printPDF(const QString& pdfPath);

    QString errorString() const { return m_error; }
    // Every page of the loaded report, read anew from its file (for inspecting small templates).
    QVector<Page> pages() const;

    // The installed family that stands for a template's font family.
    static QString mapFontFamily(const QString& family);

private:
    // Reads the template and hands `visit` each page as soon as its end tag is read; `visit`
    // answers false to stop reading there. False (and `error`) when the file cannot be read, is
    // no XML or holds no page.
    static bool readPages(const QString& templatePath, const std::function<bool(const Page&)>& visit,
                          QString* error);

    QString m_path; // the loaded template
    QString m_error;
};
